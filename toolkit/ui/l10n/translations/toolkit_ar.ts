<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>ToolkitL10n</name>
    <message id="showPassword">
        <source>Show password</source>
        <extracomment>The password field's trailing button while the text is hidden.</extracomment>
        <translation>إظهار كلمة المرور</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <extracomment>The password field's trailing button while the text is shown.</extracomment>
        <translation>إخفاء كلمة المرور</translation>
    </message>
    <message id="clearText">
        <source>Clear text</source>
        <extracomment>A text field's button that empties it.</extracomment>
        <translation>مسح النص</translation>
    </message>
    <message id="navigationMenu">
        <source>Navigation menu</source>
        <extracomment>What assistive tools call the side drawer.</extracomment>
        <translation>قائمة التنقل</translation>
    </message>
    <message id="dialog">
        <source>Dialog</source>
        <extracomment>What assistive tools call a dialog that has no name of its own.</extracomment>
        <translation>مربع حوار</translation>
    </message>
    <message id="bottomSheet">
        <source>Bottom sheet</source>
        <extracomment>What assistive tools call a bottom sheet that has no name of its own.</extracomment>
        <translation>الورقة السفلية</translation>
    </message>
</context>
</TS>
