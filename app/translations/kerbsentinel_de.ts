<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Disconnected">
        <source></source>
        <translation>Getrennt</translation>
    </message>
    <message id="Keys are kept for this run only">
        <source></source>
        <translation>Schlüssel gelten nur bis zum Beenden</translation>
    </message>
    <message id="The system keyring cannot be reached, so the keys of your gateways are not stored anywhere. Type them again next time.">
        <source></source>
        <translation>Der Schlüsselbund des Systems ist nicht erreichbar, daher werden die Schlüssel Ihrer Gateways nirgends gespeichert. Geben Sie sie beim nächsten Mal erneut ein.</translation>
    </message>
    <message id="Authentication Required">
        <source></source>
        <translation>Anmeldung erforderlich</translation>
    </message>
    <message id="%@ refused the key this phone has for it. Enter that gateway's key.">
        <source></source>
        <translation>%@ hat den Schlüssel abgelehnt, den dieses Telefon dafür hat. Geben Sie den Schlüssel dieses Gateways ein.</translation>
    </message>
    <message id="Enter Key">
        <source></source>
        <translation>Schlüssel eingeben</translation>
    </message>
    <message id="Connect">
        <source></source>
        <translation>Verbinden</translation>
    </message>
    <message id="Key must be 6-10 digits">
        <source></source>
        <translation>Der Schlüssel muss 6 bis 10 Ziffern haben</translation>
    </message>
    <message id="OK">
        <source></source>
        <translation>OK</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translation>Abbrechen</translation>
    </message>
    <message id="e-scooter">
        <source></source>
        <translation>E-Scooter</translation>
    </message>
    <message id="e-bike">
        <source></source>
        <translation>E-Bike</translation>
    </message>
    <message id="No gateway was seen near the phone. Is it powered?">
        <source></source>
        <translation>In der Nähe des Telefons wurde kein Gateway gefunden. Hat es Strom?</translation>
    </message>
    <message id="No gateway is known yet. Find one under Gateways.">
        <source></source>
        <translation>Noch ist kein Gateway bekannt. Suchen Sie eines unter „Gateways“.</translation>
    </message>
    <message id="%@ was shared with this phone and has not been found near it yet. Find it under Gateways.">
        <source></source>
        <translation>%@ wurde mit diesem Telefon geteilt und noch nicht in seiner Nähe gefunden. Suchen Sie es unter „Gateways“.</translation>
    </message>
    <message id="Looking for %@…">
        <source></source>
        <translation>%@ wird gesucht …</translation>
    </message>
    <message id="This phone no longer knows that gateway. Find it again under Gateways.">
        <source></source>
        <translation>Dieses Telefon kennt das Gateway nicht mehr. Suchen Sie es erneut unter „Gateways“.</translation>
    </message>
    <message id="The gateway did not answer.">
        <source></source>
        <translation>Das Gateway hat nicht geantwortet.</translation>
    </message>
    <message id="The gateway was not found. Is it powered and near?">
        <source></source>
        <translation>Das Gateway wurde nicht gefunden. Hat es Strom und ist es in der Nähe?</translation>
    </message>
    <message id="Connected to the gateway">
        <source></source>
        <translation>Mit dem Gateway verbunden</translation>
    </message>
    <message id="The gateway refused the key.">
        <source></source>
        <translation>Das Gateway hat den Schlüssel abgelehnt.</translation>
    </message>
    <message id="The gateway found nothing near it.">
        <source></source>
        <translation>Das Gateway hat in seiner Nähe nichts gefunden.</translation>
    </message>
    <message id="%ld found near the gateway" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Fahrzeug in der Nähe des Gateways gefunden</numerusform>
            <numerusform>%ld Fahrzeuge in der Nähe des Gateways gefunden</numerusform>
        </translation>
    </message>
    <message id="Nothing is registered with the gateway.">
        <source></source>
        <translation>Am Gateway ist nichts angemeldet.</translation>
    </message>
    <message id="%ld registered with the gateway" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Fahrzeug am Gateway angemeldet</numerusform>
            <numerusform>%ld Fahrzeuge am Gateway angemeldet</numerusform>
        </translation>
    </message>
    <message id="The charging port is on.">
        <source></source>
        <translation>Der Ladeanschluss ist eingeschaltet.</translation>
    </message>
    <message id="The charging port is off.">
        <source></source>
        <translation>Der Ladeanschluss ist ausgeschaltet.</translation>
    </message>
    <message id="The gateway's clock is set.">
        <source></source>
        <translation>Die Uhr des Gateways ist gestellt.</translation>
    </message>
    <message id="The gateway had lost its schedule: sending it again…">
        <source></source>
        <translation>Das Gateway hatte seinen Ladeplan verloren: Er wird erneut gesendet …</translation>
    </message>
    <message id="Charging schedule: %ld windows" numerus="yes">
        <source></source>
        <translation>
            <numerusform>Ladeplan: %ld Zeitfenster</numerusform>
            <numerusform>Ladeplan: %ld Zeitfenster</numerusform>
        </translation>
    </message>
    <message id="The gateway has no charging schedule.">
        <source></source>
        <translation>Das Gateway hat keinen Ladeplan.</translation>
    </message>
    <message id="This is not a Kerbsentinel gateway.">
        <source></source>
        <translation>Dies ist kein Kerbsentinel-Gateway.</translation>
    </message>
    <message id="Bluetooth is not allowed for this app. Allow it in Settings, under Kerbsentinel.">
        <source></source>
        <translation>Diese App darf Bluetooth nicht verwenden. Erlauben Sie es in den Einstellungen unter „Kerbsentinel“.</translation>
    </message>
    <message id="This phone has no Bluetooth.">
        <source></source>
        <translation>Dieses Telefon hat kein Bluetooth.</translation>
    </message>
    <message id="Bluetooth is off. Turn it on and try again.">
        <source></source>
        <translation>Bluetooth ist aus. Schalten Sie es ein und versuchen Sie es erneut.</translation>
    </message>
    <message id="Could not connect to the gateway.">
        <source></source>
        <translation>Die Verbindung zum Gateway ist fehlgeschlagen.</translation>
    </message>
    <message id="The camera is not allowed">
        <source></source>
        <translation>Die Kamera ist nicht erlaubt</translation>
    </message>
    <message id="Allow the camera for Kerbsentinel in Settings.">
        <source></source>
        <translation>Erlauben Sie Kerbsentinel die Kamera in den Einstellungen.</translation>
    </message>
    <message id="Scan">
        <source></source>
        <translation>Scannen</translation>
    </message>
    <message id="Open a picture of a code…">
        <source></source>
        <translation>Bild eines Codes öffnen …</translation>
    </message>
    <message id="Open a picture of a code">
        <source></source>
        <translation>Bild eines Codes öffnen</translation>
    </message>
    <message id="QR code">
        <source></source>
        <translation>QR-Code</translation>
    </message>
    <message id="Hold the camera over the QR code on the other phone">
        <source></source>
        <translation>Halten Sie die Kamera über den QR-Code auf dem anderen Telefon</translation>
    </message>
    <message id="That code is not a Kerbsentinel gateway">
        <source></source>
        <translation>Dieser Code ist kein Kerbsentinel-Gateway</translation>
    </message>
    <message id="That file is not a picture that can be read">
        <source></source>
        <translation>Diese Datei ist kein lesbares Bild</translation>
    </message>
    <message id="There is no QR code in that picture">
        <source></source>
        <translation>In diesem Bild ist kein QR-Code</translation>
    </message>
    <message id="This phone has no camera on its back.">
        <source></source>
        <translation>Dieses Telefon hat keine Rückkamera.</translation>
    </message>
    <message id="The camera could not be opened. Another app may be using it.">
        <source></source>
        <translation>Die Kamera konnte nicht geöffnet werden. Vielleicht verwendet eine andere App sie gerade.</translation>
    </message>
    <message id="%@ %@ – %@">
        <source></source>
        <translation>%@ %@ – %@</translation>
    </message>
    <message id="%@ %@ – %@ %@">
        <source></source>
        <translation>%@ %@ – %@ %@</translation>
    </message>
    <message id="%1$ld h %2$ld min">
        <source></source>
        <translation>%1$ld Std. %2$ld Min.</translation>
    </message>
    <message id="%ld hours" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Stunde</numerusform>
            <numerusform>%ld Stunden</numerusform>
        </translation>
    </message>
    <message id="Monday">
        <source></source>
        <translation>Montag</translation>
    </message>
    <message id="Tuesday">
        <source></source>
        <translation>Dienstag</translation>
    </message>
    <message id="Wednesday">
        <source></source>
        <translation>Mittwoch</translation>
    </message>
    <message id="Thursday">
        <source></source>
        <translation>Donnerstag</translation>
    </message>
    <message id="Friday">
        <source></source>
        <translation>Freitag</translation>
    </message>
    <message id="Saturday">
        <source></source>
        <translation>Samstag</translation>
    </message>
    <message id="Sunday">
        <source></source>
        <translation>Sonntag</translation>
    </message>
    <message id="Gateways">
        <source></source>
        <translation>Gateways</translation>
    </message>
    <message id="Very near">
        <source></source>
        <translation>Sehr nah</translation>
    </message>
    <message id="Near">
        <source></source>
        <translation>Nah</translation>
    </message>
    <message id="Far">
        <source></source>
        <translation>Fern</translation>
    </message>
    <message id="Your gateways">
        <source></source>
        <translation>Ihre Gateways</translation>
    </message>
    <message id="Near the phone">
        <source></source>
        <translation>In der Nähe des Telefons</translation>
    </message>
    <message id="From another phone">
        <source></source>
        <translation>Von einem anderen Telefon</translation>
    </message>
    <message id="None yet. Find the ones near the phone below.">
        <source></source>
        <translation>Noch keines. Suchen Sie unten nach Gateways in der Nähe des Telefons.</translation>
    </message>
    <message id="The app has a link to one gateway at a time. Each is remembered with its own name, its own key and the vehicle it is built into.">
        <source></source>
        <translation>Die App ist immer mit einem Gateway zugleich verbunden. Jedes wird mit eigenem Namen, eigenem Schlüssel und dem Fahrzeug gespeichert, in das es eingebaut ist.</translation>
    </message>
    <message id="Every gateway calls itself Kerbsentinel: the end of its address tells them apart. Hold the phone by the one you mean; the nearest is first. A gateway must have power to be found.">
        <source></source>
        <translation>Jedes Gateway nennt sich Kerbsentinel: Das Ende seiner Adresse unterscheidet sie. Halten Sie das Telefon an das gewünschte; das nächste steht zuerst. Ein Gateway wird nur gefunden, wenn es Strom hat.</translation>
    </message>
    <message id="Someone who has a gateway can show it as a QR code (on the gateway's page, &quot;Share with a QR code&quot;). Scanning it gives this phone the gateway's key and what is known of its vehicle.">
        <source></source>
        <translation>Wer ein Gateway hat, kann es als QR-Code zeigen (auf der Seite des Gateways unter „Als QR-Code teilen“). Wenn Sie ihn scannen, erhält dieses Telefon den Schlüssel des Gateways und alles, was über sein Fahrzeug bekannt ist.</translation>
    </message>
    <message id="Vehicle not said">
        <source></source>
        <translation>Fahrzeug nicht angegeben</translation>
    </message>
    <message id="In %@">
        <source></source>
        <translation>In %@</translation>
    </message>
    <message id="Not found yet">
        <source></source>
        <translation>Noch nicht gefunden</translation>
    </message>
    <message id="Connected">
        <source></source>
        <translation>Verbunden</translation>
    </message>
    <message id="Connecting">
        <source></source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message id="Looking for gateways…">
        <source></source>
        <translation>Gateways werden gesucht …</translation>
    </message>
    <message id="Find gateways nearby">
        <source></source>
        <translation>Gateways in der Nähe suchen</translation>
    </message>
    <message id="Kerbsentinel …%@">
        <source></source>
        <translation>Kerbsentinel …%@</translation>
    </message>
    <message id="Add">
        <source></source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="Scan a shared gateway">
        <source></source>
        <translation>Geteiltes Gateway scannen</translation>
    </message>
    <message id="%@ (%@)">
        <source></source>
        <translation>%@ (%@)</translation>
    </message>
    <message id="A new gateway">
        <source></source>
        <translation>Ein neues Gateway</translation>
    </message>
    <message id="Which gateway is this?">
        <source></source>
        <translation>Welches Gateway ist das?</translation>
    </message>
    <message id="A gateway you got by a QR code has not been found near this phone yet. If this is it, choose it: it keeps its key and its vehicle.">
        <source></source>
        <translation>Ein Gateway, das Sie per QR-Code erhalten haben, wurde noch nicht in der Nähe dieses Telefons gefunden. Wenn es dieses ist, wählen Sie es aus: Es behält seinen Schlüssel und sein Fahrzeug.</translation>
    </message>
    <message id="Found %@">
        <source></source>
        <translation>%@ gefunden</translation>
    </message>
    <message id="Added as %@">
        <source></source>
        <translation>Als %@ hinzugefügt</translation>
    </message>
    <message id="Gateway">
        <source></source>
        <translation>Gateway</translation>
    </message>
    <message id="A gateway with its key.">
        <source></source>
        <translation>Ein Gateway mit seinem Schlüssel.</translation>
    </message>
    <message id="A gateway with its key, built into %@.">
        <source></source>
        <translation>Ein Gateway mit seinem Schlüssel, eingebaut in %@.</translation>
    </message>
    <message id="%ld details of the vehicle come along." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Angabe zum Fahrzeug kommt mit.</numerusform>
            <numerusform>%ld Angaben zum Fahrzeug kommen mit.</numerusform>
        </translation>
    </message>
    <message id="This phone has the gateway already: its key and the vehicle's details are replaced by these.">
        <source></source>
        <translation>Dieses Telefon hat das Gateway bereits: Sein Schlüssel und die Angaben zum Fahrzeug werden durch diese ersetzt.</translation>
    </message>
    <message id="To use it, find it near the phone afterwards and say that it is this one.">
        <source></source>
        <translation>Um es zu verwenden, suchen Sie es danach in der Nähe des Telefons und bestätigen Sie, dass es dieses ist.</translation>
    </message>
    <message id="Update %@?">
        <source></source>
        <translation>%@ aktualisieren?</translation>
    </message>
    <message id="Add %@?">
        <source></source>
        <translation>%@ hinzufügen?</translation>
    </message>
    <message id="Update">
        <source></source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="%@ updated">
        <source></source>
        <translation>%@ aktualisiert</translation>
    </message>
    <message id="Traffic">
        <source></source>
        <translation>Datenverkehr</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translation>Kopieren</translation>
    </message>
    <message id="What the phone wrote to the gateway (→) and read from it (←) since the app started, keys shown as dots. It is kept in memory only.">
        <source></source>
        <translation>Was das Telefon seit dem Start der App an das Gateway geschrieben (→) und von ihm gelesen (←) hat, Schlüssel als Punkte. Es wird nur im Arbeitsspeicher gehalten.</translation>
    </message>
    <message id="Nothing has passed between the phone and this gateway yet.">
        <source></source>
        <translation>Zwischen dem Telefon und diesem Gateway wurde noch nichts übertragen.</translation>
    </message>
    <message id="The log is on the clipboard.">
        <source></source>
        <translation>Das Protokoll ist in der Zwischenablage.</translation>
    </message>
</context>
</TS>
