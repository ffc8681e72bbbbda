<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="%ld found near the gateway" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld found near the gateway</numerusform>
            <numerusform>%ld found near the gateway</numerusform>
        </translation>
    </message>
    <message id="%ld registered with the gateway" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld registered with the gateway</numerusform>
            <numerusform>%ld registered with the gateway</numerusform>
        </translation>
    </message>
    <message id="Charging schedule: %ld windows" numerus="yes">
        <source></source>
        <translation>
            <numerusform>Charging schedule: %ld window</numerusform>
            <numerusform>Charging schedule: %ld windows</numerusform>
        </translation>
    </message>
    <message id="%ld hours" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld hour</numerusform>
            <numerusform>%ld hours</numerusform>
        </translation>
    </message>
    <message id="%ld details of the vehicle come along." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld detail of the vehicle comes along.</numerusform>
            <numerusform>%ld details of the vehicle come along.</numerusform>
        </translation>
    </message>
    <message id="%ld gateways backed up to %@" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld gateway backed up to %@</numerusform>
            <numerusform>%ld gateways backed up to %@</numerusform>
        </translation>
    </message>
    <message id="%ld gateways backed up" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld gateway backed up</numerusform>
            <numerusform>%ld gateways backed up</numerusform>
        </translation>
    </message>
    <message id="%ld gateways: %ld new, %ld already here" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld gateway: %ld new, %ld already here</numerusform>
            <numerusform>%ld gateways: %ld new, %ld already here</numerusform>
        </translation>
    </message>
    <message id="The backup holds the keys of %ld gateways. Nobody can open it without this passphrase, you neither: keep it safe. At least 10 characters." numerus="yes">
        <source></source>
        <translation>
            <numerusform>The backup holds the key of %ld gateway. Nobody can open it without this passphrase, you neither: keep it safe. At least 10 characters.</numerusform>
            <numerusform>The backup holds the keys of %ld gateways. Nobody can open it without this passphrase, you neither: keep it safe. At least 10 characters.</numerusform>
        </translation>
    </message>
    <message id="%ld gateways restored" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld gateway restored</numerusform>
            <numerusform>%ld gateways restored</numerusform>
        </translation>
    </message>
    <message id="%ld photos were not stored whole when the app last ended, and were taken off their gateways' pages." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld photo was not stored whole when the app last ended, and was taken off its gateway&apos;s page.</numerusform>
            <numerusform>%ld photos were not stored whole when the app last ended, and were taken off their gateways&apos; pages.</numerusform>
        </translation>
    </message>
    <message id="An answer of %ld bytes was too long and was left out." numerus="yes">
        <source></source>
        <translation>
            <numerusform>An answer of %ld byte was too long and was left out.</numerusform>
            <numerusform>An answer of %ld bytes was too long and was left out.</numerusform>
        </translation>
    </message>
    <message id="%ld pictures of the backup are no photos and were left out." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld picture of the backup is no photo and was left out.</numerusform>
            <numerusform>%ld pictures of the backup are no photos and were left out.</numerusform>
        </translation>
    </message>
</context>
</TS>
