/*
 * Turns the JSON of one wall page into a SocialWall. The page decode reads the page number, the
 * list of posts and the next page's address, and each post, comment, like and user decodes its own
 * keys through the same json::Reader. Nested objects and lists are read with the same r.read call
 * as plain fields, into the matching nested type.
 */
#include "social/wall/SocialWall.h"

namespace lumo {

using Data = SocialWall::SocialWallData;

Data::SocialWallUser Data::SocialWallUser::decode(json::Reader &r)
{
    SocialWallUser user;
    r.read(user.id, "id");
    r.read(user.nicename, "nicename");
    r.read(user.profileimg, "profileimg");
    r.read(user.user_img, "user_img");
    return user;
}

Data::SocialWallComment Data::SocialWallComment::decode(json::Reader &r)
{
    SocialWallComment comment;
    r.read(comment.sc_id, "sc_id");
    r.read(comment.sc_body, "sc_body");
    r.read(comment.sc_enable, "sc_enable");
    r.read(comment.created_at, "created_at");
    r.read(comment.updated_at, "updated_at");
    r.read(comment.user, "user");
    return comment;
}

Data::SocialWallLike Data::SocialWallLike::decode(json::Reader &r)
{
    SocialWallLike like;
    r.read(like.sl_id, "sl_id");
    r.read(like.created_at, "created_at");
    r.read(like.updated_at, "updated_at");
    r.read(like.user, "user");
    return like;
}

// Reading a post goes down into its author, its comments and its likes, and into the user inside
// each comment and like.
Data Data::decode(json::Reader &r)
{
    SocialWallData post;
    r.read(post.s_id, "s_id");
    r.read(post.s_type, "s_type");
    r.read(post.s_content, "s_content");
    r.read(post.s_body, "s_body");
    r.read(post.s_viewed, "s_viewed");
    r.read(post.created_at, "created_at");
    r.read(post.updated_at, "updated_at");
    r.read(post.s_liked, "s_liked");
    r.read(post.s_comments, "s_comments");
    r.read(post.s_likes, "s_likes");
    r.read(post.is_mine, "is_mine");
    r.read(post.user, "user");
    r.read(post.comments, "comments");
    r.read(post.likes, "likes");
    return post;
}

// current_page, data and next_page_url are the only keys read at page level; any other key in the
// page's JSON is ignored.
SocialWall SocialWall::decode(json::Reader &r)
{
    SocialWall page;
    r.read(page.current_page, "current_page");
    r.read(page.data, "data");
    r.read(page.next_page_url, "next_page_url");
    return page;
}

} // namespace lumo
