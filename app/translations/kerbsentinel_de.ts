<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Back">
        <source></source>
        <translation>Zurück</translation>
    </message>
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
        <translation>Die App ist jeweils mit einem Gateway verbunden. Jedes wird mit eigenem Namen, eigenem Schlüssel und dem Fahrzeug gespeichert, in das es eingebaut ist.</translation>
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
        <translation>Noch nicht da</translation>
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
    <message id="This phone is connected to the gateway with another key, and keeps that key; the vehicle's details are replaced by these.">
        <source></source>
        <translation>Dieses Telefon ist mit einem anderen Schlüssel mit dem Gateway verbunden und behält diesen Schlüssel; die Angaben zum Fahrzeug werden durch diese ersetzt.</translation>
    </message>
    <message id="It is near this phone, so it can be connected at once.">
        <source></source>
        <translation>Es ist in der Nähe dieses Telefons und kann sofort verbunden werden.</translation>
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
    <message id="Registering %@…">
        <source></source>
        <translation>%@ wird angemeldet …</translation>
    </message>
    <message id="Let go of %@">
        <source></source>
        <translation>%@ freigeben</translation>
    </message>
    <message id="The gateway holds %@">
        <source></source>
        <translation>Das Gateway hält %@</translation>
    </message>
    <message id="Which days?">
        <source></source>
        <translation>An welchen Tagen?</translation>
    </message>
    <message id="Monday to Friday">
        <source></source>
        <translation>Montag bis Freitag</translation>
    </message>
    <message id="Charging begins">
        <source></source>
        <translation>Laden beginnt</translation>
    </message>
    <message id="Charging ends">
        <source></source>
        <translation>Laden endet</translation>
    </message>
    <message id="Remove">
        <source></source>
        <translation>Entfernen</translation>
    </message>
    <message id="Carries %@">
        <source></source>
        <translation>Trägt %@</translation>
    </message>
    <message id="Reached through %@">
        <source></source>
        <translation>Erreichbar über %@</translation>
    </message>
    <message id="Unregister %@?">
        <source></source>
        <translation>%@ vom Gateway entfernen?</translation>
    </message>
    <message id="Unregister">
        <source></source>
        <translation>Entfernen</translation>
    </message>
    <message id="It has a link to one vehicle at a time. Letting go of that one unlocks it and blinks its light.">
        <source></source>
        <translation>Es ist jeweils mit einem Fahrzeug verbunden. Wird dieses freigegeben, entriegelt es sich und sein Licht blinkt.</translation>
    </message>
    <message id="The gateway is not connected to it">
        <source></source>
        <translation>Das Gateway ist nicht mit ihm verbunden</translation>
    </message>
    <message id="Lock, unlock and light go through the gateway's own Bluetooth link to the vehicle.">
        <source></source>
        <translation>Verriegeln, Entriegeln und Licht laufen über die eigene Bluetooth-Verbindung des Gateways zum Fahrzeug.</translation>
    </message>
    <message id="Connect the gateway to it">
        <source></source>
        <translation>Gateway damit verbinden</translation>
    </message>
    <message id="Connecting the gateway to %@">
        <source></source>
        <translation>Das Gateway wird mit %@ verbunden</translation>
    </message>
    <message id="Switch">
        <source></source>
        <translation>Umschalten</translation>
    </message>
    <message id="Parking mode switched for %@">
        <source></source>
        <translation>Parkmodus für %@ umgeschaltet</translation>
    </message>
    <message id="Parking mode">
        <source></source>
        <translation>Parkmodus</translation>
    </message>
    <message id="Not registered with the gateway">
        <source></source>
        <translation>Nicht am Gateway angemeldet</translation>
    </message>
    <message id="A gateway forgets its vehicles when it loses power. It can look for this one and remember it again; that takes about five seconds, and it must be switched on and near.">
        <source></source>
        <translation>Ein Gateway vergisst seine Fahrzeuge, wenn es keinen Strom mehr hat. Es kann nach diesem suchen und es sich wieder merken; das dauert etwa fünf Sekunden, und das Fahrzeug muss eingeschaltet und in der Nähe sein.</translation>
    </message>
    <message id="Register again">
        <source></source>
        <translation>Erneut anmelden</translation>
    </message>
    <message id="Lock and light">
        <source></source>
        <translation>Schloss und Licht</translation>
    </message>
    <message id="The gateway does not say when its link to the vehicle is up. If nothing happens, give it a few seconds and tap again.">
        <source></source>
        <translation>Das Gateway meldet nicht, wann die Verbindung zum Fahrzeug steht. Wenn nichts passiert, warten Sie ein paar Sekunden und tippen Sie erneut.</translation>
    </message>
    <message id="Parking">
        <source></source>
        <translation>Parken</translation>
    </message>
    <message id="Parking keeps the vehicle locked and makes the gateway find it again if the link is lost. The gateway does not say whether it is on: switch again to end it.">
        <source></source>
        <translation>Beim Parken bleibt das Fahrzeug verriegelt, und das Gateway sucht es erneut, wenn die Verbindung abreißt. Das Gateway meldet nicht, ob der Modus an ist: Schalten Sie erneut um, um ihn zu beenden.</translation>
    </message>
    <message id="Let go of it">
        <source></source>
        <translation>Freigeben</translation>
    </message>
    <message id="The gateway unlocks it, blinks its light and ends its link to it. The phone stays connected to the gateway.">
        <source></source>
        <translation>Das Gateway entriegelt es, lässt sein Licht blinken und beendet die Verbindung zu ihm. Das Telefon bleibt mit dem Gateway verbunden.</translation>
    </message>
    <message id="Charging port">
        <source></source>
        <translation>Ladeanschluss</translation>
    </message>
    <message id="Off">
        <source></source>
        <translation>Aus</translation>
    </message>
    <message id="On">
        <source></source>
        <translation>Ein</translation>
    </message>
    <message id="Charging">
        <source></source>
        <translation>Laden</translation>
    </message>
    <message id="State not known">
        <source></source>
        <translation>Zustand unbekannt</translation>
    </message>
    <message id="None">
        <source></source>
        <translation>Keiner</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translation>Ladeplan</translation>
    </message>
    <message id="The gateway switches the charging port of the e-bike or e-scooter it is built into.">
        <source></source>
        <translation>Das Gateway schaltet den Ladeanschluss des E-Bikes oder E-Scooters, in das es eingebaut ist.</translation>
    </message>
    <message id="The gateway switches the charging port of %@, which it is built into.">
        <source></source>
        <translation>Das Gateway schaltet den Ladeanschluss von %@, in das es eingebaut ist.</translation>
    </message>
    <message id="Charging schedule">
        <source></source>
        <translation>Ladeplan</translation>
    </message>
    <message id="Charging is on">
        <source></source>
        <translation>Laden ist eingeschaltet</translation>
    </message>
    <message id="The gateway's clock">
        <source></source>
        <translation>Die Uhr des Gateways</translation>
    </message>
    <message id="Connect to the gateway to change its schedule. What is shown is what this phone last knew.">
        <source></source>
        <translation>Verbinden Sie sich mit dem Gateway, um seinen Ladeplan zu ändern. Angezeigt wird, was dieses Telefon zuletzt wusste.</translation>
    </message>
    <message id="With no window the charging port is switched by hand, on the first screen.">
        <source></source>
        <translation>Ohne Zeitfenster wird der Ladeanschluss von Hand geschaltet, auf dem ersten Bildschirm.</translation>
    </message>
    <message id="With a schedule the gateway decides once a minute: on inside a window, off outside all of them. The switch on the first screen then holds for a minute at most.">
        <source></source>
        <translation>Mit einem Ladeplan entscheidet das Gateway einmal pro Minute: ein innerhalb eines Zeitfensters, aus außerhalb aller. Der Schalter auf dem ersten Bildschirm gilt dann höchstens eine Minute.</translation>
    </message>
    <message id="%@ %@">
        <source></source>
        <translation>%@ %@</translation>
    </message>
    <message id="The gateway can tell of three windows at a time; the others are shown as this phone knows them.">
        <source></source>
        <translation>Das Gateway kann drei Zeitfenster auf einmal melden; die übrigen werden so angezeigt, wie dieses Telefon sie kennt.</translation>
    </message>
    <message id="The gateway has no clock of its own that keeps time without power: it counts from the day and time the phone gives it, and forgets both that and the schedule when it loses power. The app gives it the time, and the schedule again, each time it connects. Without a schedule the time is not sent: a gateway with firmware from before 2026-12-11 that knows the time and has no window turns the port off every minute, until it has been without power.">
        <source></source>
        <translation>Das Gateway hat keine eigene Uhr, die ohne Strom weiterläuft: Es zählt ab dem Tag und der Uhrzeit, die das Telefon ihm gibt, und vergisst beides und den Ladeplan, wenn es keinen Strom mehr hat. Die App gibt ihm bei jeder Verbindung die Uhrzeit und den Ladeplan erneut. Ohne Ladeplan wird die Uhrzeit nicht gesendet: Ein Gateway mit Firmware von vor dem 11.12.2026, das die Uhrzeit kennt und kein Zeitfenster hat, schaltet den Anschluss jede Minute aus, bis es einmal ohne Strom war.</translation>
    </message>
    <message id="Add a charging window">
        <source></source>
        <translation>Ladezeitfenster hinzufügen</translation>
    </message>
    <message id="Connect to add a window">
        <source></source>
        <translation>Verbinden, um ein Zeitfenster hinzuzufügen</translation>
    </message>
    <message id="No schedule: switched by hand">
        <source></source>
        <translation>Kein Ladeplan: von Hand geschaltet</translation>
    </message>
    <message id="By the schedule: on now">
        <source></source>
        <translation>Nach Ladeplan: jetzt ein</translation>
    </message>
    <message id="By the schedule: off now">
        <source></source>
        <translation>Nach Ladeplan: jetzt aus</translation>
    </message>
    <message id="Not known">
        <source></source>
        <translation>Unbekannt</translation>
    </message>
    <message id="Now">
        <source></source>
        <translation>Jetzt</translation>
    </message>
    <message id="Set the clock by the phone's">
        <source></source>
        <translation>Uhr nach dem Telefon stellen</translation>
    </message>
    <message id="Set">
        <source></source>
        <translation>Gestellt</translation>
    </message>
    <message id="Send the schedule to the gateway again">
        <source></source>
        <translation>Ladeplan erneut an das Gateway senden</translation>
    </message>
    <message id="Remove %@?">
        <source></source>
        <translation>%@ entfernen?</translation>
    </message>
    <message id="It is the last one. The charging port is then switched by hand again; a gateway with firmware from before 2026-12-11 keeps turning it off until it has been without power.">
        <source></source>
        <translation>Es ist das letzte. Der Ladeanschluss wird dann wieder von Hand geschaltet; ein Gateway mit Firmware von vor dem 11.12.2026 schaltet ihn weiter aus, bis es einmal ohne Strom war.</translation>
    </message>
    <message id="It is removed from the gateway and from this phone.">
        <source></source>
        <translation>Es wird vom Gateway und von diesem Telefon entfernt.</translation>
    </message>
    <message id="Every day">
        <source></source>
        <translation>Jeden Tag</translation>
    </message>
    <message id="Saturday and Sunday">
        <source></source>
        <translation>Samstag und Sonntag</translation>
    </message>
    <message id="It begins and ends at the same time.">
        <source></source>
        <translation>Es beginnt und endet zur selben Zeit.</translation>
    </message>
    <message id="Done">
        <source></source>
        <translation>Fertig</translation>
    </message>
    <message id="Kerbsentinel">
        <source></source>
        <translation>Kerbsentinel</translation>
    </message>
    <message id="Disconnect from the gateway">
        <source></source>
        <translation>Vom Gateway trennen</translation>
    </message>
    <message id="Choose gateway">
        <source></source>
        <translation>Gateway wählen</translation>
    </message>
    <message id="%1$@ with %2$@ built in">
        <source></source>
        <translation>%1$@ mit eingebautem %2$@</translation>
    </message>
    <message id="Not yet said which vehicle it is built into">
        <source></source>
        <translation>Noch nicht angegeben, in welches Fahrzeug es eingebaut ist</translation>
    </message>
    <message id="Add your gateway">
        <source></source>
        <translation>Fügen Sie Ihr Gateway hinzu</translation>
    </message>
    <message id="A Kerbsentinel gateway is built into an e-bike or e-scooter. From there it locks and lights that vehicle, and others near it, and switches its charging port. The app remembers each gateway with its own key.">
        <source></source>
        <translation>Ein Kerbsentinel-Gateway ist in ein E-Bike oder einen E-Scooter eingebaut. Von dort verriegelt und beleuchtet es dieses Fahrzeug und andere in seiner Nähe und schaltet seinen Ladeanschluss. Die App merkt sich jedes Gateway mit seinem eigenen Schlüssel.</translation>
    </message>
    <message id="Which one carries this gateway?">
        <source></source>
        <translation>Welches trägt dieses Gateway?</translation>
    </message>
    <message id="No vehicle is registered yet">
        <source></source>
        <translation>Noch ist kein Fahrzeug angemeldet</translation>
    </message>
    <message id="Let the gateway look for the e-bikes and e-scooters near it, and register the one it is built into.">
        <source></source>
        <translation>Lassen Sie das Gateway nach E-Bikes und E-Scootern in seiner Nähe suchen und melden Sie das an, in das es eingebaut ist.</translation>
    </message>
    <message id="Go to Vehicles">
        <source></source>
        <translation>Zu „Fahrzeuge“</translation>
    </message>
    <message id="This one">
        <source></source>
        <translation>Dieses</translation>
    </message>
    <message id="Its charging port is the one this gateway switches. The choice is kept on this phone and can be changed under Gateways.">
        <source></source>
        <translation>Sein Ladeanschluss ist der, den dieses Gateway schaltet. Die Wahl wird auf diesem Telefon gespeichert und kann unter „Gateways“ geändert werden.</translation>
    </message>
    <message id="The app cannot send this name">
        <source></source>
        <translation>Die App kann diesen Namen nicht senden</translation>
    </message>
    <message id="The gateway reported this vehicle as &quot;%@&quot;. The marked characters are control characters, which could end a command early, so the app sends no command with this name. A gateway that answers in an older character set turns marks such as ’ or ™ into such characters.">
        <source></source>
        <translation>Das Gateway hat dieses Fahrzeug als „%@“ gemeldet. Die markierten Zeichen sind Steuerzeichen, die einen Befehl vorzeitig beenden könnten, daher sendet die App keinen Befehl mit diesem Namen. Ein Gateway, das in einem älteren Zeichensatz antwortet, macht aus Zeichen wie ’ oder ™ solche Zeichen.</translation>
    </message>
    <message id="Connect to the gateway">
        <source></source>
        <translation>Mit dem Gateway verbinden</translation>
    </message>
    <message id="About it">
        <source></source>
        <translation>Über dieses Fahrzeug</translation>
    </message>
    <message id="The gateway is built into it">
        <source></source>
        <translation>Das Gateway ist darin eingebaut</translation>
    </message>
    <message id="Kind">
        <source></source>
        <translation>Art</translation>
    </message>
    <message id="The vehicle a gateway is built into is the one whose charging port it switches, and the one the first screen is about.">
        <source></source>
        <translation>Das Fahrzeug, in das ein Gateway eingebaut ist, ist das, dessen Ladeanschluss es schaltet, und um das es auf dem ersten Bildschirm geht.</translation>
    </message>
    <message id="The gateway forgets this vehicle. It can be registered again from a scan.">
        <source></source>
        <translation>Das Gateway vergisst dieses Fahrzeug. Es kann nach einer Suche erneut angemeldet werden.</translation>
    </message>
    <message id="Not connected">
        <source></source>
        <translation>Nicht verbunden</translation>
    </message>
    <message id="The link to the gateway dropped, so the vehicle was not unregistered. Connect again and unregister it then.">
        <source></source>
        <translation>Die Verbindung zum Gateway ist abgerissen, daher wurde das Fahrzeug nicht abgemeldet. Verbinden Sie sich erneut und melden Sie es dann ab.</translation>
    </message>
    <message id="Vehicles">
        <source></source>
        <translation>Fahrzeuge</translation>
    </message>
    <message id="Connecting to the gateway">
        <source></source>
        <translation>Verbindung zum Gateway wird hergestellt</translation>
    </message>
    <message id="%@ finds the e-bikes and e-scooters near it and remembers the ones you register. Connect to it first.">
        <source></source>
        <translation>%@ findet die E-Bikes und E-Scooter in seiner Nähe und merkt sich die, die Sie anmelden. Verbinden Sie sich zuerst damit.</translation>
    </message>
    <message id="No gateway yet">
        <source></source>
        <translation>Noch kein Gateway</translation>
    </message>
    <message id="Vehicles are reached through a gateway. Add one first.">
        <source></source>
        <translation>Fahrzeuge werden über ein Gateway erreicht. Fügen Sie zuerst eines hinzu.</translation>
    </message>
    <message id="Registered with %@">
        <source></source>
        <translation>Angemeldet an %@</translation>
    </message>
    <message id="Near the gateway">
        <source></source>
        <translation>In der Nähe des Gateways</translation>
    </message>
    <message id="The gateway keeps a Bluetooth link to one of these at a time. It forgets them when it loses power; the app then offers to register them again.">
        <source></source>
        <translation>Das Gateway hält jeweils zu einem dieser Fahrzeuge eine Bluetooth-Verbindung. Es vergisst sie, wenn es keinen Strom mehr hat; die App bietet dann an, sie erneut anzumelden.</translation>
    </message>
    <message id="The scan takes about five seconds. Registering takes about five more, and the gateway does not say when it is done: refresh the list to see it. A vehicle needs no gateway of its own to be registered here.">
        <source></source>
        <translation>Die Suche dauert etwa fünf Sekunden. Das Anmelden dauert etwa fünf weitere, und das Gateway meldet nicht, wann es fertig ist: Aktualisieren Sie die Liste, um es zu sehen. Ein Fahrzeug braucht kein eigenes Gateway, um hier angemeldet zu werden.</translation>
    </message>
    <message id="Refresh List">
        <source></source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message id="Carries the gateway">
        <source></source>
        <translation>Trägt das Gateway</translation>
    </message>
    <message id="Nearby">
        <source></source>
        <translation>In der Nähe</translation>
    </message>
    <message id="Linked">
        <source></source>
        <translation>Verbunden</translation>
    </message>
    <message id="Scan for vehicles near the gateway">
        <source></source>
        <translation>Fahrzeuge in der Nähe des Gateways suchen</translation>
    </message>
    <message id="Register">
        <source></source>
        <translation>Anmelden</translation>
    </message>
    <message id="The gateway is looking for vehicles near it…">
        <source></source>
        <translation>Das Gateway sucht Fahrzeuge in seiner Nähe …</translation>
    </message>
    <message id="Home">
        <source></source>
        <translation>Start</translation>
    </message>
    <message id="Lock">
        <source></source>
        <translation>Verriegeln</translation>
    </message>
    <message id="Unlock">
        <source></source>
        <translation>Entriegeln</translation>
    </message>
    <message id="Light on">
        <source></source>
        <translation>Licht an</translation>
    </message>
    <message id="Light off">
        <source></source>
        <translation>Licht aus</translation>
    </message>
    <message id="On now">
        <source></source>
        <translation>Jetzt ein</translation>
    </message>
    <message id="Off now">
        <source></source>
        <translation>Jetzt aus</translation>
    </message>
    <message id="The gateway kept its old key: the new one did not reach it.">
        <source></source>
        <translation>Das Gateway hat seinen alten Schlüssel behalten: Der neue hat es nicht erreicht.</translation>
    </message>
    <message id="The gateway refused the new key: trying the one it had…">
        <source></source>
        <translation>Das Gateway hat den neuen Schlüssel abgelehnt: Der bisherige wird versucht …</translation>
    </message>
    <message id="Share">
        <source></source>
        <translation>Teilen</translation>
    </message>
    <message id="Let the other phone scan this code in Kerbsentinel: Gateways, then &quot;Scan a shared gateway&quot;.">
        <source></source>
        <translation>Lassen Sie das andere Telefon diesen Code in Kerbsentinel scannen: „Gateways“, dann „Geteiltes Gateway scannen“.</translation>
    </message>
    <message id="In %@. Let the other phone scan this code in Kerbsentinel: Gateways, then &quot;Scan a shared gateway&quot;.">
        <source></source>
        <translation>In %@. Lassen Sie das andere Telefon diesen Code in Kerbsentinel scannen: „Gateways“, dann „Geteiltes Gateway scannen“.</translation>
    </message>
    <message id="What the code holds">
        <source></source>
        <translation>Was der Code enthält</translation>
    </message>
    <message id="The gateway's key">
        <source></source>
        <translation>Der Schlüssel des Gateways</translation>
    </message>
    <message id="Its name and address">
        <source></source>
        <translation>Sein Name und seine Adresse</translation>
    </message>
    <message id="The vehicle it is built into">
        <source></source>
        <translation>Das Fahrzeug, in das es eingebaut ist</translation>
    </message>
    <message id="%1$ld of %2$ld">
        <source></source>
        <translation>%1$ld von %2$ld</translation>
    </message>
    <message id="The vehicle's details">
        <source></source>
        <translation>Die Angaben zum Fahrzeug</translation>
    </message>
    <message id="Not all the details have room in one code: the first ones are in it.">
        <source></source>
        <translation>Nicht alle Angaben passen in einen Code: Die ersten sind darin.</translation>
    </message>
    <message id="Photos are not shared, and neither is the charging schedule: the other phone gets that from the gateway.">
        <source></source>
        <translation>Fotos werden nicht geteilt, der Ladeplan auch nicht: Den erhält das andere Telefon vom Gateway.</translation>
    </message>
    <message id="This gateway">
        <source></source>
        <translation>Dieses Gateway</translation>
    </message>
    <message id="Its vehicle and its charging">
        <source></source>
        <translation>Sein Fahrzeug und das Laden</translation>
    </message>
    <message id="Key (6-10 digits)">
        <source></source>
        <translation>Schlüssel (6 bis 10 Ziffern)</translation>
    </message>
    <message id="Firmware">
        <source></source>
        <translation>Firmware</translation>
    </message>
    <message id="This gateway came by a QR code and has not been found near this phone yet. Hold the phone by it, tap &quot;Find gateways nearby&quot; under Gateways, tap it in the list and say that it is this one.">
        <source></source>
        <translation>Dieses Gateway kam per QR-Code und wurde noch nicht in der Nähe dieses Telefons gefunden. Halten Sie das Telefon daran, tippen Sie unter „Gateways“ auf „Gateways in der Nähe suchen“, tippen Sie es in der Liste an und bestätigen Sie, dass es dieses ist.</translation>
    </message>
    <message id="A gateway is built into one e-bike or e-scooter. That vehicle's charging port is the one the gateway switches, and the first screen is about it.">
        <source></source>
        <translation>Ein Gateway ist in ein E-Bike oder einen E-Scooter eingebaut. Dessen Ladeanschluss schaltet das Gateway, und um dieses Fahrzeug geht es auf dem ersten Bildschirm.</translation>
    </message>
    <message id="Sharing shows a QR code that another phone's Kerbsentinel scans: it holds the key, and the vehicle's details.">
        <source></source>
        <translation>Beim Teilen erscheint ein QR-Code, den Kerbsentinel auf einem anderen Telefon scannt: Er enthält den Schlüssel und die Angaben zum Fahrzeug.</translation>
    </message>
    <message id="The gateway only obeys commands sent with its key, and each gateway has its own. &quot;On this phone only&quot; is for a gateway whose key was already changed. A gateway forgets a changed key when it loses power: its key is then %@ again.">
        <source></source>
        <translation>Das Gateway befolgt nur Befehle, die mit seinem Schlüssel gesendet werden, und jedes Gateway hat seinen eigenen. „Nur auf diesem Telefon“ ist für ein Gateway, dessen Schlüssel bereits geändert wurde. Ein Gateway vergisst einen geänderten Schlüssel, wenn es keinen Strom mehr hat: Sein Schlüssel ist dann wieder %@.</translation>
    </message>
    <message id="Turns the gateway's WiFi on for 10 minutes, so that it can fetch new firmware or take it from a computer on the same network. The gateway also does this by itself for 10 minutes each time it gets power.">
        <source></source>
        <translation>Schaltet das WLAN des Gateways für 10 Minuten ein, damit es neue Firmware laden oder von einem Computer im selben Netz annehmen kann. Das Gateway tut dies auch von selbst für 10 Minuten, sobald es Strom bekommt.</translation>
    </message>
    <message id="Forgets the gateway on this phone: its name, its key and its vehicles. The gateway itself is not changed.">
        <source></source>
        <translation>Vergisst das Gateway auf diesem Telefon: seinen Namen, seinen Schlüssel und seine Fahrzeuge. Das Gateway selbst wird nicht verändert.</translation>
    </message>
    <message id="Not found near this phone yet">
        <source></source>
        <translation>Noch nicht in der Nähe dieses Telefons gefunden</translation>
    </message>
    <message id="Disconnect">
        <source></source>
        <translation>Trennen</translation>
    </message>
    <message id="Cancel connecting">
        <source></source>
        <translation>Verbinden abbrechen</translation>
    </message>
    <message id="Name">
        <source></source>
        <translation>Name</translation>
    </message>
    <message id="Built into">
        <source></source>
        <translation>Eingebaut in</translation>
    </message>
    <message id="Not said">
        <source></source>
        <translation>Nicht angegeben</translation>
    </message>
    <message id="Address">
        <source></source>
        <translation>Adresse</translation>
    </message>
    <message id="Photos and details">
        <source></source>
        <translation>Fotos und Angaben</translation>
    </message>
    <message id="Share with a QR code">
        <source></source>
        <translation>Als QR-Code teilen</translation>
    </message>
    <message id="Key on this phone">
        <source></source>
        <translation>Schlüssel auf diesem Telefon</translation>
    </message>
    <message id="Change on this phone only">
        <source></source>
        <translation>Nur auf diesem Telefon ändern</translation>
    </message>
    <message id="Change on the gateway">
        <source></source>
        <translation>Auf dem Gateway ändern</translation>
    </message>
    <message id="Connect to change it on the gateway">
        <source></source>
        <translation>Verbinden, um ihn auf dem Gateway zu ändern</translation>
    </message>
    <message id="Firmware update over WiFi">
        <source></source>
        <translation>Firmware-Update über WLAN</translation>
    </message>
    <message id="Connect to update the firmware">
        <source></source>
        <translation>Verbinden, um die Firmware zu aktualisieren</translation>
    </message>
    <message id="Forget this gateway">
        <source></source>
        <translation>Dieses Gateway vergessen</translation>
    </message>
    <message id="What this phone calls the gateway.">
        <source></source>
        <translation>Wie dieses Telefon das Gateway nennt.</translation>
    </message>
    <message id="Save">
        <source></source>
        <translation>Sichern</translation>
    </message>
    <message id="Connect to the gateway and register the e-bike or e-scooter it is built into, under Vehicles. Then choose it here.">
        <source></source>
        <translation>Verbinden Sie sich mit dem Gateway und melden Sie unter „Fahrzeuge“ das E-Bike oder den E-Scooter an, in das es eingebaut ist. Wählen Sie es dann hier.</translation>
    </message>
    <message id="Forget %@?">
        <source></source>
        <translation>%@ vergessen?</translation>
    </message>
    <message id="Its name, its key and its vehicles are removed from this phone.">
        <source></source>
        <translation>Sein Name, sein Schlüssel und seine Fahrzeuge werden von diesem Telefon entfernt.</translation>
    </message>
    <message id="Forget">
        <source></source>
        <translation>Vergessen</translation>
    </message>
    <message id="Add a photo">
        <source></source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message id="The vehicle">
        <source></source>
        <translation>Das Fahrzeug</translation>
    </message>
    <message id="%@ is built into it. Which one it is can be said on the gateway's page.">
        <source></source>
        <translation>%@ ist darin eingebaut. Welches Fahrzeug es ist, lässt sich auf der Seite des Gateways angeben.</translation>
    </message>
    <message id="Photos">
        <source></source>
        <translation>Fotos</translation>
    </message>
    <message id="Photo">
        <source></source>
        <translation>Foto</translation>
    </message>
    <message id="The type plate, the frame number, the battery's label, the vehicle itself. Open a photo to see it large and write down what it shows.">
        <source></source>
        <translation>Das Typenschild, die Rahmennummer, das Etikett des Akkus, das Fahrzeug selbst. Öffnen Sie ein Foto, um es groß zu sehen und zu notieren, was es zeigt.</translation>
    </message>
    <message id="Details">
        <source></source>
        <translation>Angaben</translation>
    </message>
    <message id="Add a detail">
        <source></source>
        <translation>Angabe hinzufügen</translation>
    </message>
    <message id="Kept on this phone. When the gateway is shared with a QR code, the details go along; the photos do not.">
        <source></source>
        <translation>Auf diesem Telefon gespeichert. Wird das Gateway per QR-Code geteilt, gehen die Angaben mit, die Fotos nicht.</translation>
    </message>
    <message id="Take a photo">
        <source></source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message id="Choose from the phone's photos">
        <source></source>
        <translation>Aus den Fotos des Telefons wählen</translation>
    </message>
    <message id="The photo could not be stored.">
        <source></source>
        <translation>Das Foto konnte nicht gespeichert werden.</translation>
    </message>
    <message id="Something else…">
        <source></source>
        <translation>Etwas anderes …</translation>
    </message>
    <message id="What is it?">
        <source></source>
        <translation>Was ist es?</translation>
    </message>
    <message id="For example &quot;Lock code&quot; or &quot;Tyre size&quot;.">
        <source></source>
        <translation>Zum Beispiel „Schlosscode“ oder „Reifengröße“.</translation>
    </message>
    <message id="Label">
        <source></source>
        <translation>Bezeichnung</translation>
    </message>
    <message id="Next">
        <source></source>
        <translation>Weiter</translation>
    </message>
    <message id="Empty the line to remove it.">
        <source></source>
        <translation>Leeren Sie die Zeile, um sie zu entfernen.</translation>
    </message>
    <message id="Delete the photo">
        <source></source>
        <translation>Foto löschen</translation>
    </message>
    <message id="The photo is no longer on the phone.">
        <source></source>
        <translation>Das Foto ist nicht mehr auf dem Telefon.</translation>
    </message>
    <message id="Write down">
        <source></source>
        <translation>Notieren</translation>
    </message>
    <message id="What the photo shows">
        <source></source>
        <translation>Was das Foto zeigt</translation>
    </message>
    <message id="%@ saved">
        <source></source>
        <translation>%@ gesichert</translation>
    </message>
    <message id="Delete this photo?">
        <source></source>
        <translation>Dieses Foto löschen?</translation>
    </message>
    <message id="It is removed from this phone.">
        <source></source>
        <translation>Es wird von diesem Telefon entfernt.</translation>
    </message>
    <message id="Delete">
        <source></source>
        <translation>Löschen</translation>
    </message>
    <message id="Choose a photo">
        <source></source>
        <translation>Foto wählen</translation>
    </message>
    <message id="Browse…">
        <source></source>
        <translation>Durchsuchen …</translation>
    </message>
    <message id="Looking for pictures…">
        <source></source>
        <translation>Bilder werden gesucht …</translation>
    </message>
    <message id="The pictures in this folder cannot be read.">
        <source></source>
        <translation>Die Bilder in diesem Ordner können nicht gelesen werden.</translation>
    </message>
    <message id="There are no pictures in this folder.">
        <source></source>
        <translation>In diesem Ordner sind keine Bilder.</translation>
    </message>
    <message id="Choose a folder of pictures">
        <source></source>
        <translation>Ordner mit Bildern wählen</translation>
    </message>
    <message id="Take the photo">
        <source></source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message id="Make and model">
        <source></source>
        <translation>Marke und Modell</translation>
    </message>
    <message id="Serial number">
        <source></source>
        <translation>Seriennummer</translation>
    </message>
    <message id="Frame number">
        <source></source>
        <translation>Rahmennummer</translation>
    </message>
    <message id="Motor number">
        <source></source>
        <translation>Motornummer</translation>
    </message>
    <message id="Battery number">
        <source></source>
        <translation>Akkunummer</translation>
    </message>
    <message id="Key number">
        <source></source>
        <translation>Schlüsselnummer</translation>
    </message>
    <message id="Colour">
        <source></source>
        <translation>Farbe</translation>
    </message>
    <message id="Bought">
        <source></source>
        <translation>Gekauft</translation>
    </message>
    <message id="Insurance">
        <source></source>
        <translation>Versicherung</translation>
    </message>
    <message id="Clear text">
        <source></source>
        <translation>Text löschen</translation>
    </message>
    <message id="Time">
        <source></source>
        <translation>Uhrzeit</translation>
    </message>
    <message id="Hours">
        <source></source>
        <translation>Stunden</translation>
    </message>
    <message id="Minutes">
        <source></source>
        <translation>Minuten</translation>
    </message>
    <message id="AM/PM">
        <source></source>
        <translation>Vormittag/Nachmittag</translation>
    </message>
    <message id="Whoever scans this code, or a picture of it, can lock, unlock and charge through this gateway. Show it only to someone you would give the key. Change the key on the gateway's page to shut out those who had it.">
        <source></source>
        <translation>Wer diesen Code oder ein Bild davon scannt, kann über dieses Gateway sperren, entsperren und laden. Zeigen Sie ihn nur jemandem, dem Sie auch den Schlüssel geben würden. Ändern Sie den Schlüssel auf der Seite des Gateways, um alle auszusperren, die ihn hatten.</translation>
    </message>
    <message id="There are no gateways to back up.">
        <source></source>
        <translation>Es gibt keine Gateways zu sichern.</translation>
    </message>
    <message id="Passphrase for the backup: ">
        <source></source>
        <translation>Passphrase für die Sicherung: </translation>
    </message>
    <message id="The same again: ">
        <source></source>
        <translation>Noch einmal dieselbe: </translation>
    </message>
    <message id="The backup could not be written to %@.">
        <source></source>
        <translation>Die Sicherung konnte nicht nach %@ geschrieben werden.</translation>
    </message>
    <message id="%ld gateways backed up to %@" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Gateway nach %@ gesichert</numerusform>
            <numerusform>%ld Gateways nach %@ gesichert</numerusform>
        </translation>
    </message>
    <message id="%@ cannot be read.">
        <source></source>
        <translation>%@ kann nicht gelesen werden.</translation>
    </message>
    <message id="Passphrase of the backup: ">
        <source></source>
        <translation>Passphrase der Sicherung: </translation>
    </message>
    <message id="%@: kept as it is on this computer">
        <source></source>
        <translation>%@: bleibt, wie es auf diesem Computer ist</translation>
    </message>
    <message id="%@: restored with its key">
        <source></source>
        <translation>%@: mit seinem Schlüssel wiederhergestellt</translation>
    </message>
    <message id="The system keyring cannot be reached.">
        <source></source>
        <translation>Der Schlüsselbund des Systems ist nicht erreichbar.</translation>
    </message>
    <message id="%ld gateways backed up" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Gateway gesichert</numerusform>
            <numerusform>%ld Gateways gesichert</numerusform>
        </translation>
    </message>
    <message id="%ld gateways: %ld new, %ld already here" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Gateway: %ld neu, %ld schon hier</numerusform>
            <numerusform>%ld Gateways: %ld neu, %ld schon hier</numerusform>
        </translation>
    </message>
    <message id="The passphrase needs at least %ld characters.">
        <source></source>
        <translation>Die Passphrase braucht mindestens %ld Zeichen.</translation>
    </message>
    <message id="The two passphrases are not the same.">
        <source></source>
        <translation>Die beiden Passphrasen stimmen nicht überein.</translation>
    </message>
    <message id="This file is not a Kerbsentinel backup.">
        <source></source>
        <translation>Diese Datei ist keine Kerbsentinel-Sicherung.</translation>
    </message>
    <message id="This backup was made by a newer version of Kerbsentinel. Update the app to restore it.">
        <source></source>
        <translation>Diese Sicherung wurde mit einer neueren Version von Kerbsentinel erstellt. Aktualisieren Sie die App, um sie wiederherzustellen.</translation>
    </message>
    <message id="This backup is damaged: it was cut short or changed since it was made.">
        <source></source>
        <translation>Diese Sicherung ist beschädigt: Sie wurde gekürzt oder seit dem Erstellen verändert.</translation>
    </message>
    <message id="The passphrase is wrong, or the backup was changed since it was made.">
        <source></source>
        <translation>Die Passphrase ist falsch, oder die Sicherung wurde seit dem Erstellen verändert.</translation>
    </message>
    <message id="This device cannot open or seal backups: it lacks the memory the passphrase needs.">
        <source></source>
        <translation>Dieses Gerät kann keine Sicherungen öffnen oder versiegeln: Ihm fehlt der Speicher, den die Passphrase braucht.</translation>
    </message>
    <message id="The backup could not be restored: this phone could not store it. Nothing was changed.">
        <source></source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden: Dieses Telefon konnte sie nicht speichern. Nichts wurde geändert.</translation>
    </message>
    <message id="Sealing the backup…">
        <source></source>
        <translation>Die Sicherung wird versiegelt …</translation>
    </message>
    <message id="It could not be written to that folder. Choose another.">
        <source></source>
        <translation>Sie konnte nicht in diesen Ordner geschrieben werden. Wählen Sie einen anderen.</translation>
    </message>
    <message id="The backup was not saved">
        <source></source>
        <translation>Die Sicherung wurde nicht gespeichert</translation>
    </message>
    <message id="The backup did not open">
        <source></source>
        <translation>Die Sicherung ließ sich nicht öffnen</translation>
    </message>
    <message id="Try again">
        <source></source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="Passphrase of the backup">
        <source></source>
        <translation>Passphrase der Sicherung</translation>
    </message>
    <message id="The passphrase chosen when the backup was made.">
        <source></source>
        <translation>Die Passphrase, die beim Erstellen der Sicherung gewählt wurde.</translation>
    </message>
    <message id="Opening the backup…">
        <source></source>
        <translation>Die Sicherung wird geöffnet …</translation>
    </message>
    <message id="That file cannot be read.">
        <source></source>
        <translation>Diese Datei kann nicht gelesen werden.</translation>
    </message>
    <message id="Passphrase">
        <source></source>
        <translation>Passphrase</translation>
    </message>
    <message id="The same again">
        <source></source>
        <translation>Noch einmal dieselbe</translation>
    </message>
    <message id="No gateways to back up">
        <source></source>
        <translation>Keine Gateways zu sichern</translation>
    </message>
    <message id="Add a gateway first: the backup holds the gateways this phone knows.">
        <source></source>
        <translation>Fügen Sie zuerst ein Gateway hinzu: Die Sicherung enthält die Gateways, die dieses Telefon kennt.</translation>
    </message>
    <message id="Choose a passphrase">
        <source></source>
        <translation>Passphrase wählen</translation>
    </message>
    <message id="The backup holds the keys of %ld gateways. Nobody can open it without this passphrase, you neither: keep it safe. At least 10 characters." numerus="yes">
        <source></source>
        <translation>
            <numerusform>Die Sicherung enthält den Schlüssel von %ld Gateway. Ohne diese Passphrase kann niemand sie öffnen, auch Sie nicht: Bewahren Sie sie gut auf. Mindestens 10 Zeichen.</numerusform>
            <numerusform>Die Sicherung enthält die Schlüssel von %ld Gateways. Ohne diese Passphrase kann niemand sie öffnen, auch Sie nicht: Bewahren Sie sie gut auf. Mindestens 10 Zeichen.</numerusform>
        </translation>
    </message>
    <message id="Restore">
        <source></source>
        <translation>Wiederherstellen</translation>
    </message>
    <message id="Nothing changes until you tap Restore. Every gateway comes with its key, vehicles, schedule, details and photos.">
        <source></source>
        <translation>Nichts ändert sich, bevor Sie auf „Wiederherstellen“ tippen. Jedes Gateway kommt mit Schlüssel, Fahrzeugen, Ladeplan, Angaben und Fotos.</translation>
    </message>
    <message id="Nothing changes until you tap Restore. For a gateway already here, tap it to keep this phone's or take the backup's, with its key, vehicles, schedule, details and photos.">
        <source></source>
        <translation>Nichts ändert sich, bevor Sie auf „Wiederherstellen“ tippen. Tippen Sie auf ein Gateway, das schon hier ist, um das dieses Telefons zu behalten oder das der Sicherung zu übernehmen, mit Schlüssel, Fahrzeugen, Ladeplan, Angaben und Fotos.</translation>
    </message>
    <message id="New on this phone">
        <source></source>
        <translation>Neu auf diesem Telefon</translation>
    </message>
    <message id="Here already as %@">
        <source></source>
        <translation>Schon hier als %@</translation>
    </message>
    <message id="Take the backup's">
        <source></source>
        <translation>Das der Sicherung</translation>
    </message>
    <message id="Keep this phone's">
        <source></source>
        <translation>Das dieses Telefons</translation>
    </message>
    <message id="Not restored">
        <source></source>
        <translation>Nicht wiederhergestellt</translation>
    </message>
    <message id="%ld gateways restored" numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Gateway wiederhergestellt</numerusform>
            <numerusform>%ld Gateways wiederhergestellt</numerusform>
        </translation>
    </message>
    <message id="Save the backup">
        <source></source>
        <translation>Sicherung speichern</translation>
    </message>
    <message id="Choose a backup">
        <source></source>
        <translation>Sicherung wählen</translation>
    </message>
    <message id="File name">
        <source></source>
        <translation>Dateiname</translation>
    </message>
    <message id="Looking for files…">
        <source></source>
        <translation>Dateien werden gesucht …</translation>
    </message>
    <message id="The files in this folder cannot be read.">
        <source></source>
        <translation>Die Dateien in diesem Ordner können nicht gelesen werden.</translation>
    </message>
    <message id="There are no backups in this folder.">
        <source></source>
        <translation>In diesem Ordner gibt es keine Sicherungen.</translation>
    </message>
    <message id="Folder %@">
        <source></source>
        <translation>Ordner %@</translation>
    </message>
    <message id="The backup is saved in this folder.">
        <source></source>
        <translation>Die Sicherung wird in diesem Ordner gespeichert.</translation>
    </message>
    <message id="Tap the backup to restore.">
        <source></source>
        <translation>Tippen Sie auf die Sicherung, um sie wiederherzustellen.</translation>
    </message>
    <message id="Another folder…">
        <source></source>
        <translation>Anderer Ordner …</translation>
    </message>
    <message id="Give the file a name">
        <source></source>
        <translation>Geben Sie der Datei einen Namen</translation>
    </message>
    <message id="A name without &quot;/&quot;, such as the one offered.">
        <source></source>
        <translation>Ein Name ohne „/“, etwa der vorgeschlagene.</translation>
    </message>
    <message id="Replace %@?">
        <source></source>
        <translation>%@ ersetzen?</translation>
    </message>
    <message id="A file of that name is in this folder already.">
        <source></source>
        <translation>Eine Datei dieses Namens ist bereits in diesem Ordner.</translation>
    </message>
    <message id="Replace">
        <source></source>
        <translation>Ersetzen</translation>
    </message>
    <message id="Choose a folder">
        <source></source>
        <translation>Ordner wählen</translation>
    </message>
    <message id="Moving to a new phone">
        <source></source>
        <translation>Umzug auf ein neues Telefon</translation>
    </message>
    <message id="A backup is one file holding every gateway with its key, its vehicles, schedule, details and photos, sealed with a passphrase you choose. Keep it where you like; restore it on the new phone.">
        <source></source>
        <translation>Eine Sicherung ist eine Datei mit jedem Gateway samt Schlüssel, Fahrzeugen, Ladeplan, Angaben und Fotos, versiegelt mit einer Passphrase Ihrer Wahl. Bewahren Sie sie auf, wo Sie möchten, und stellen Sie sie auf dem neuen Telefon wieder her.</translation>
    </message>
    <message id="Back up all gateways…">
        <source></source>
        <translation>Alle Gateways sichern …</translation>
    </message>
    <message id="Restore from a backup…">
        <source></source>
        <translation>Aus einer Sicherung wiederherstellen …</translation>
    </message>
    <message id="Some saved settings could not be read">
        <source></source>
        <translation>Einige gespeicherte Einstellungen konnten nicht gelesen werden</translation>
    </message>
    <message id="The settings file was damaged, so some of your gateways may be missing. A copy of the file as it was is kept at %@.">
        <source></source>
        <translation>Die Einstellungsdatei war beschädigt, daher fehlen vielleicht einige deiner Gateways. Eine Kopie der Datei, wie sie war, liegt unter %@.</translation>
    </message>
    <message id="Some photos were not stored">
        <source></source>
        <translation>Einige Fotos wurden nicht gespeichert</translation>
    </message>
    <message id="the disk is full">
        <source></source>
        <translation>der Speicher ist voll</translation>
    </message>
    <message id="their file cannot be written">
        <source></source>
        <translation>ihre Datei kann nicht geschrieben werden</translation>
    </message>
    <message id="Not saved">
        <source></source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message id="Your gateways could not be saved: %@. The app tries again with your next change; until then, what you changed lasts only while the app runs.">
        <source></source>
        <translation>Deine Gateways konnten nicht gespeichert werden: %@. Die App versucht es bei deiner nächsten Änderung wieder; bis dahin bleibt, was du geändert hast, nur erhalten, solange die App läuft.</translation>
    </message>
    <message id="%ld photos were not stored whole when the app last ended, and were taken off their gateways' pages." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Foto wurde beim letzten Beenden der App nicht vollständig gespeichert und von der Seite seines Gateways genommen.</numerusform>
            <numerusform>%ld Fotos wurden beim letzten Beenden der App nicht vollständig gespeichert und von den Seiten ihrer Gateways genommen.</numerusform>
        </translation>
    </message>
    <message id="Choose">
        <source></source>
        <translation>Wählen</translation>
    </message>
    <message id="Looking for folders…">
        <source></source>
        <translation>Ordner werden gesucht …</translation>
    </message>
    <message id="Open a folder, then choose it.">
        <source></source>
        <translation>Öffnen Sie einen Ordner und wählen Sie ihn dann.</translation>
    </message>
    <message id="The folder that holds this one">
        <source></source>
        <translation>Der Ordner, der diesen enthält</translation>
    </message>
    <message id="An answer of %ld bytes was too long and was left out." numerus="yes">
        <source></source>
        <translation>
            <numerusform>Eine Antwort von %ld Byte war zu lang und wurde ausgelassen.</numerusform>
            <numerusform>Eine Antwort von %ld Byte war zu lang und wurde ausgelassen.</numerusform>
        </translation>
    </message>
    <message id="This picture is no photo of a vehicle">
        <source></source>
        <translation>Dieses Bild ist kein Foto eines Fahrzeugs</translation>
    </message>
    <message id="It is far longer one way than the other. Choose a photo of the vehicle, or a picture cut to a photo's shape.">
        <source></source>
        <translation>Es ist in einer Richtung viel länger als in der anderen. Wählen Sie ein Foto des Fahrzeugs oder ein Bild, das auf die Form eines Fotos zugeschnitten ist.</translation>
    </message>
    <message id="%@ is one of the app's own files: choose another.">
        <source></source>
        <translation>%@ ist eine der eigenen Dateien der App: Wählen Sie eine andere.</translation>
    </message>
    <message id="%@ is there already. Give --replace to write over it.">
        <source></source>
        <translation>%@ gibt es schon. Geben Sie --replace an, um sie zu überschreiben.</translation>
    </message>
    <message id="%@: its key in the backup is not valid, it keeps the factory key">
        <source></source>
        <translation>%@: Sein Schlüssel in der Sicherung ist ungültig, es behält den Werksschlüssel</translation>
    </message>
    <message id="%@: restored, but its key is not kept: a trial profile keeps keys only while the app runs">
        <source></source>
        <translation>%@: wiederhergestellt, aber sein Schlüssel wird nicht behalten: Ein Probeprofil behält Schlüssel nur, solange die App läuft</translation>
    </message>
    <message id="%ld pictures of the backup are no photos and were left out." numerus="yes">
        <source></source>
        <translation>
            <numerusform>%ld Bild der Sicherung ist kein Foto und wurde ausgelassen.</numerusform>
            <numerusform>%ld Bilder der Sicherung sind keine Fotos und wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message id="Kerbsentinel is running on this profile: quit it first, or restore from its Gateways tab.">
        <source></source>
        <translation>Kerbsentinel läuft mit diesem Profil: Beenden Sie es zuerst, oder stellen Sie die Sicherung im Tab „Gateways“ wieder her.</translation>
    </message>
    <message id="Kerbsentinel is busy on this profile and does not answer: try again once it is done.">
        <source></source>
        <translation>Kerbsentinel ist mit diesem Profil beschäftigt und antwortet nicht: Versuchen Sie es erneut, wenn es fertig ist.</translation>
    </message>
    <message id="The gateway now has the new key.">
        <source></source>
        <translation>Das Gateway hat jetzt den neuen Schlüssel.</translation>
    </message>
    <message id="Enter the key">
        <source></source>
        <translation>Schlüssel eingeben</translation>
    </message>
    <message id="Connection lost — looking again">
        <source></source>
        <translation>Verbindung verloren – es wird wieder gesucht</translation>
    </message>
    <message id="Not found since %@">
        <source></source>
        <translation>Seit %@ nicht gefunden</translation>
    </message>
    <message id="Next search at %@">
        <source></source>
        <translation>Nächste Suche um %@</translation>
    </message>
    <message id="Searching now…">
        <source></source>
        <translation>Wird gerade gesucht …</translation>
    </message>
    <message id="The keys are kept only while the app runs: this profile has no keyring.">
        <source></source>
        <translation>Die Schlüssel werden nur behalten, solange die App läuft: Dieses Profil hat keinen Schlüsselbund.</translation>
    </message>
    <message id="New on this phone. Its key in the backup is not valid: it gets the factory key">
        <source></source>
        <translation>Neu auf diesem Telefon. Sein Schlüssel in der Sicherung ist ungültig: Es bekommt den Werksschlüssel</translation>
    </message>
    <message id="Some pictures were left out">
        <source></source>
        <translation>Einige Bilder wurden ausgelassen</translation>
    </message>
    <message id="%@ is out of reach">
        <source></source>
        <translation>%@ ist außer Reichweite</translation>
    </message>
    <message id="Kerbsentinel backups">
        <source></source>
        <translation>Kerbsentinel-Sicherungen</translation>
    </message>
    <message id="Pictures">
        <source></source>
        <translation>Bilder</translation>
    </message>
    <message id="The gateway found only vehicles registered with it.">
        <source></source>
        <translation>Das Gateway hat nur Fahrzeuge gefunden, die schon an ihm angemeldet sind.</translation>
    </message>
    <message id="The schedule turned charging on again at %@">
        <source></source>
        <translation>Der Zeitplan hat das Laden um %@ wieder eingeschaltet</translation>
    </message>
    <message id="The schedule turned charging off again at %@">
        <source></source>
        <translation>Der Zeitplan hat das Laden um %@ wieder ausgeschaltet</translation>
    </message>
    <message id="Scanning…">
        <source></source>
        <translation>Sucht…</translation>
    </message>
    <message id="Locked">
        <source></source>
        <translation>Verriegelt</translation>
    </message>
    <message id="Unlocked">
        <source></source>
        <translation>Entriegelt</translation>
    </message>
    <message id="Parking on">
        <source></source>
        <translation>Parkmodus an</translation>
    </message>
    <message id="Parking off">
        <source></source>
        <translation>Parkmodus aus</translation>
    </message>
    <message id="Vehicle let go">
        <source></source>
        <translation>Fahrzeug losgelassen</translation>
    </message>
    <message id="WiFi on: OTA update ready">
        <source></source>
        <translation>WLAN an: bereit für ein Firmware-Update</translation>
    </message>
    <message id="Schedule added">
        <source></source>
        <translation>Zeitfenster hinzugefügt</translation>
    </message>
    <message id="Schedule deleted">
        <source></source>
        <translation>Zeitfenster gelöscht</translation>
    </message>
    <message id="ERROR: no vehicle linked">
        <source></source>
        <translation>Fehler: kein Fahrzeug verbunden</translation>
    </message>
    <message id="ERROR: unknown command">
        <source></source>
        <translation>Fehler: unbekannter Befehl</translation>
    </message>
    <message id="ERROR: bad window">
        <source></source>
        <translation>Fehler: ungültiges Zeitfenster</translation>
    </message>
    <message id="ERROR: bad time">
        <source></source>
        <translation>Fehler: ungültige Uhrzeit</translation>
    </message>
    <message id="ERROR: a key is 6 to 10 digits">
        <source></source>
        <translation>Fehler: ein Schlüssel hat 6 bis 10 Ziffern</translation>
    </message>
    <message id="Linked to %@">
        <source></source>
        <translation>Verbunden mit %@</translation>
    </message>
    <message id="Registering %@">
        <source></source>
        <translation>%@ wird angemeldet</translation>
    </message>
    <message id="Registered %@">
        <source></source>
        <translation>%@ angemeldet</translation>
    </message>
    <message id="Unregistered %@">
        <source></source>
        <translation>%@ vom Gateway entfernt</translation>
    </message>
    <message id="ERROR: %@ is not near">
        <source></source>
        <translation>Fehler: %@ ist nicht in der Nähe</translation>
    </message>
    <message id="ERROR: %@ is not registered">
        <source></source>
        <translation>Fehler: %@ ist nicht angemeldet</translation>
    </message>
    <message id="sent">
        <source></source>
        <translation>gesendet</translation>
    </message>
    <message id="Locked %@">
        <source></source>
        <translation>Verriegelt %@</translation>
    </message>
    <message id="Unlocked %@">
        <source></source>
        <translation>Entriegelt %@</translation>
    </message>
    <message id="Light on %@">
        <source></source>
        <translation>Licht an %@</translation>
    </message>
    <message id="Light off %@">
        <source></source>
        <translation>Licht aus %@</translation>
    </message>
    <message id="Register the e-bike or e-scooter it is built into, under Vehicles. Then choose it here.">
        <source></source>
        <translation>Melden Sie unter „Fahrzeuge“ das E-Bike oder den E-Scooter an, in das es eingebaut ist. Wählen Sie es dann hier.</translation>
    </message>
</context>
</TS>
