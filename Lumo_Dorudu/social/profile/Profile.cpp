#include "social/profile/Profile.h"

namespace lumo {

Profile::Data Profile::Data::decode(json::Reader &r)
{
    Data post;
    r.read(post.s_id, "s_id");
    r.read(post.s_content, "s_content");
    r.read(post.s_type, "s_type");
    r.read(post.s_viewed, "s_viewed");
    r.read(post.createdAt, "createdAt");
    r.read(post.updatedAt, "updatedAt");
    r.read(post.s_likes, "s_likes");
    r.read(post.s_comments, "s_comments");
    r.read(post.is_mine, "is_mine");
    r.read(post.s_liked, "s_liked");
    r.read(post.s_body, "s_body");
    r.read(post.comments, "comments");
    r.read(post.user, "user");
    r.read(post.likes, "likes");
    return post;
}

SocialWall::SocialWallData Profile::Data::toWallPost() const
{
    SocialWall::SocialWallData wall;
    wall.s_id = s_id.value_or(0);
    wall.s_type = s_type.value_or(QString());
    wall.s_content = s_content.value_or(QString());
    wall.s_body = s_body.value_or(QString());
    wall.s_viewed = s_viewed.value_or(0);
    wall.created_at = createdAt.value_or(QString());
    wall.updated_at = updatedAt.value_or(QString());
    wall.s_liked = s_liked.value_or(0);
    wall.s_comments = s_comments.value_or(0);
    wall.s_likes = s_likes.value_or(0);
    wall.is_mine = is_mine;
    wall.user = user;
    wall.comments = comments;
    wall.likes = likes;
    return wall;
}

Profile::Post Profile::Post::decode(json::Reader &r)
{
    Post page;
    r.read(page.data, "data");
    r.read(page.next_page_url, "next_page_url");
    return page;
}

Profile Profile::decode(json::Reader &r)
{
    Profile profile;
    r.read(profile.id, "id");
    r.read(profile.isFollowed, "isFollowed");
    r.read(profile.followers_count, "followers_count");
    r.read(profile.following_count, "following_count");
    r.read(profile.posts_count, "posts_count");
    r.read(profile.user_img, "user_img");
    r.read(profile.nicename, "nicename");
    r.read(profile.posts, "posts");
    r.read(profile.followers, "followers");
    r.read(profile.following, "following");
    return profile;
}

} // namespace lumo
