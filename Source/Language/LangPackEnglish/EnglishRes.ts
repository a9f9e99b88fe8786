<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The texts in the code are English already. For another language, let lupdate collect them from Source/. -->
<TS version="2.1" language="en" sourcelanguage="en">
</TS>
