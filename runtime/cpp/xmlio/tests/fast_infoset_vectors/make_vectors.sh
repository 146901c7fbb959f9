#!/bin/sh
# Makes the Fast Infoset vectors (*.finf) from the XML fixtures beside this script with the
# Fast Infoset tools of Debian's libfastinfoset-java (XML_SAX_FI). The vectors are committed,
# so the tests need no Java; run this again only when a fixture changes.
set -eu
cd "$(dirname "$0")"
cp=/usr/share/java/FastInfoset.jar:/usr/share/java/FastInfosetUtilities.jar
for xml in *.xml; do
    java -cp "$cp" com.sun.xml.fastinfoset.tools.XML_SAX_FI "$xml" "${xml%.xml}.finf"
done
