<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Public requests</source>
        <translation>الطلبات العامة</translation>
    </message>
    <message>
        <source>My requests</source>
        <translation>طلباتي</translation>
    </message>
    <message>
        <source>Request Form</source>
        <translation>نموذج الطلب</translation>
    </message>
    <message>
        <source>IMDB ID</source>
        <translation>معرّف IMDB</translation>
    </message>
    <message>
        <source>imdb id</source>
        <translation>معرّف imdb</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>write your message here</source>
        <translation>اكتب رسالتك هنا</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>اطلب</translation>
    </message>
    <message>
        <source>Request was added successfully</source>
        <translation>تمت إضافة الطلب بنجاح</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>المشرف</translation>
    </message>
    <message>
        <source>User</source>
        <translation>مستخدم</translation>
    </message>
</context>
</TS>
