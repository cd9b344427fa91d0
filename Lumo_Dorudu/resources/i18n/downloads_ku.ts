<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Movies</source>
        <translation>فیلمەکان</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>زنجیرەکان</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>داگیراوەکان</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>داگرتنەکان</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>داگرتن سەرکەوتوو نەبوو</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>پاشەکەوت دەکرێت...</translation>
    </message>
</context>
</TS>
