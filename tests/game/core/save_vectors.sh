#!/bin/sh
# Known answers for the saved-record encryption, computed with the openssl command line and
# sha1sum only (none of the game's code). Run it once and paste its output into
# SaveVectorsData.h; the tests then check our key derivation and stored text against it:
#   sh tests/game/core/save_vectors.sh
# Key: B = SHA-1(pass phrase + salt); key = SHA-1(B) (20 bytes) + first 12 bytes of SHA-1("1" + B).
set -eu
PASS='Stick Rumble'
SALT='9QVOLT52mwr$k'
IV='H&ej&QUARTZK4W3d'
RECORD='{"DataVersion":1,"Sound":true,"Music":false,"Vibration":false,"JoystickOnRight":true,"BuildType":1,"Money":25,"CurrentCampaignLevel":1,"CurrentSimpleLevel":0,"CurrentProgressItemNumber":3,"CurrentProgressItemIndex":2,"CurrentProgress":0.5,"FightsPlayed":7,"LastLaunchTime":639335808000000000,"CampaignLevelsLocked":[false,true],"WeaponsLocked":[false,false,false,true],"ReduceFlashing":false,"ScreenShake":true,"FighterOutlines":false,"LargeText":false,"AssistLevel":0,"GamepadDeadZone":20,"InputBindings":[]}'

sha1hex() { sha1sum | cut -d' ' -f1; }
B=$(printf '%s%s' "$PASS" "$SALT" | sha1hex)
BLOCK0=$(printf '%s' "$B" | xxd -r -p | sha1hex)
BLOCK1=$( (printf '1'; printf '%s' "$B" | xxd -r -p) | sha1hex)
KEY="$BLOCK0$(printf '%s' "$BLOCK1" | cut -c1-24)"
IVHEX=$(printf '%s' "$IV" | xxd -p | tr -d '\n')

echo "key     $KEY"
echo "record  $RECORD"
echo "stored  $(printf '%s' "$RECORD" | openssl enc -aes-256-cbc -K "$KEY" -iv "$IVHEX" | base64 -w0)"
# The same record under another product name, for the wrong-pass-phrase case.
B2=$(printf '%s%s' "Other Game" "$SALT" | sha1hex)
K2="$(printf '%s' "$B2" | xxd -r -p | sha1hex)$( (printf '1'; printf '%s' "$B2" | xxd -r -p) | sha1hex | cut -c1-24)"
echo "other   $(printf '%s' "$RECORD" | openssl enc -aes-256-cbc -K "$K2" -iv "$IVHEX" | base64 -w0)"
