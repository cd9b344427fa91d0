<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Loading...</source>
        <translation>جارٍ التحميل...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>You need login to use this feature</source>
        <translation>يجب تسجيل الدخول لاستخدام هذه الميزة</translation>
    </message>
    <message>
        <source>Please wait while fetching data...</source>
        <translation>يرجى الانتظار أثناء جلب البيانات...</translation>
    </message>
    <message>
        <source>Connection Not Available</source>
        <translation>الاتصال غير متوفر</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message>
        <source>Try Again!</source>
        <translation>حاول مرة أخرى!</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>عرض الكل</translation>
    </message>
    <message>
        <source>Application update</source>
        <translation>تحديث التطبيق</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Watch History</source>
        <translation>سجل المشاهدة</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>الإشعارات</translation>
    </message>
    <message>
        <source>Social Wall</source>
        <translation>الحائط الاجتماعي</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>تغيير اللغة</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>إعدادات الملف الشخصي</translation>
    </message>
    <message>
        <source>Player Settings</source>
        <translation>إعدادات المشغل</translation>
    </message>
    <message>
        <source>Company Information</source>
        <translation>معلومات الشركة</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>اتصل بنا</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>الرابط</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>الدولة</translation>
    </message>
    <message>
        <source>City</source>
        <translation>المدينة</translation>
    </message>
    <message>
        <source>Belongs To</source>
        <translation>تابع لـ</translation>
    </message>
    <message>
        <source>ISP</source>
        <translation>مزود الخدمة</translation>
    </message>
    <message>
        <source>Support KESH</source>
        <translation>دعم KESH</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>نوع الجهاز</translation>
    </message>
    <message>
        <source>App Version</source>
        <translation>إصدار التطبيق</translation>
    </message>
    <message>
        <source>OS Version</source>
        <translation>إصدار النظام</translation>
    </message>
    <!-- Texts that several areas show -->
    <message>
        <source>Please wait while fetch data</source>
        <translation>يرجى الانتظار أثناء جلب البيانات</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>You are still logged in: this device could not save the logout. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation>ما زلت مسجّلاً الدخول: تعذّر على هذا الجهاز حفظ تسجيل الخروج. تأكد من وجود مساحة فارغة ومن إمكانية الكتابة في ملف الإعدادات، ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The language was not changed: this device could not save it. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation>لم تتغير اللغة: تعذّر على هذا الجهاز حفظها. تأكد من وجود مساحة فارغة ومن إمكانية الكتابة في ملف الإعدادات، ثم حاول مرة أخرى.</translation>
    </message>
</context>
</TS>
