<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <!-- Failed uploads and comments -->
    <message>
        <source>Error with fetching data</source>
        <translation>حدث خطأ أثناء جلب البيانات</translation>
    </message>
    <message>
        <source>Something wen't wrong, try again please.</source>
        <translation>حدث خطأ ما، يرجى المحاولة مرة أخرى.</translation>
    </message>
    <!-- Post composer -->
    <message>
        <source>Username</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Hi User what's on your mind</source>
        <translation>مرحباً، بماذا تفكر؟</translation>
    </message>
    <message>
        <source>Hi </source>
        <translation>مرحباً </translation>
    </message>
    <message>
        <source> what's on your mind</source>
        <translation>، بماذا تفكر؟</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>نشر</translation>
    </message>
    <message>
        <source>Add a photo or a video</source>
        <translation>إضافة صورة أو فيديو</translation>
    </message>
    <message>
        <source>Choose a photo or a video</source>
        <translation>اختر صورة أو فيديو</translation>
    </message>
    <message>
        <source>Photos and videos</source>
        <translation>الصور والفيديوهات</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>الصور</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>الفيديوهات</translation>
    </message>
    <message>
        <source>Please enter post description or image at least</source>
        <translation>يرجى إدخال وصف للمنشور أو صورة على الأقل</translation>
    </message>
    <message>
        <source>Please add a photo or a video to your post</source>
        <translation>يرجى إضافة صورة أو فيديو إلى منشورك</translation>
    </message>
    <message>
        <source>This file is neither a photo nor a video that can be posted</source>
        <translation>هذا الملف ليس صورة أو فيديو يمكن نشره</translation>
    </message>
    <message>
        <source>This file is larger than %1 MB, the most a post can carry</source>
        <translation>هذا الملف أكبر من %1 ميغابايت، وهو أقصى حجم يحمله المنشور</translation>
    </message>
    <message>
        <source>Your post was not published</source>
        <translation>لم يُنشر منشورك</translation>
    </message>
    <message>
        <source>The text is too long: at most %1 characters</source>
        <translation>النص طويل جدًا: %1 حرفًا على الأكثر</translation>
    </message>
    <!-- Social wall -->
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>إبلاغ</translation>
    </message>
    <message>
        <source>Delete post</source>
        <translation>حذف المنشور</translation>
    </message>
    <message>
        <source>Are you sure to delete this post?</source>
        <translation>هل أنت متأكد من حذف هذا المنشور؟</translation>
    </message>
    <message>
        <source>Please wait while deleting post...</source>
        <translation>يرجى الانتظار أثناء حذف المنشور...</translation>
    </message>
    <message>
        <source>Post deleted successfully</source>
        <translation>تم حذف المنشور بنجاح</translation>
    </message>
    <message>
        <source>Report was sent successfully</source>
        <translation>تم إرسال البلاغ بنجاح</translation>
    </message>
    <message>
        <source>Report not send</source>
        <translation>لم يتم إرسال البلاغ</translation>
    </message>
    <message>
        <source>This photo cannot be shown.</source>
        <translation>لا يمكن عرض هذه الصورة.</translation>
    </message>
    <message>
        <source>This video cannot be played right now.</source>
        <translation>لا يمكن تشغيل هذا الفيديو الآن.</translation>
    </message>
    <!-- Profile and follow lists -->
    <message>
        <source>Posts</source>
        <translation>المنشورات</translation>
    </message>
    <message>
        <source>Followers</source>
        <translation>المتابعون</translation>
    </message>
    <message>
        <source>Followings</source>
        <translation>يتابع</translation>
    </message>
</context>
</TS>
