/*
 * Holds the expected key, record text and encrypted texts that the save tests compare with byte
 * for byte. The values belong together: the record text encrypted under the key gives the stored
 * text. When the record gains a field or a default changes, the record and both encrypted texts
 * have to be made again.
 */
#pragma once
// Output of tests/game/core/save_vectors.sh (openssl and sha1sum), kept as data.
namespace save_vectors {
// 64 hex digits for 32 bytes, in lowercase because the test compares the text and not the bytes.
inline constexpr const char* Key = "484176b9de379b0d695a3cc9c363c8511fa9234ca689c72bcdfa2540112ba645";
// Kept on one line without spaces, as a line break inside a raw string would become part of the
// value.
inline constexpr const char* Record =
    R"({"DataVersion":1,"Sound":true,"Music":false,"Vibration":false,"JoystickOnRight":true,"BuildType":1,"Money":25,"CurrentCampaignLevel":1,"CurrentSimpleLevel":0,"CurrentProgressItemNumber":3,"CurrentProgressItemIndex":2,"CurrentProgress":0.5,"FightsPlayed":7,"LastLaunchTime":639335808000000000,"CampaignLevelsLocked":[false,true],"WeaponsLocked":[false,false,false,true],"ReduceFlashing":false,"ScreenShake":true,"FighterOutlines":false,"LargeText":false,"AssistLevel":0,"GamepadDeadZone":20,"InputBindings":[]})";
// The compiler joins the pieces into one string, so the breaks between them carry no meaning and
// the Base64 text has none.
inline constexpr const char* Stored =
    "VlFkq98Kg+kN36iLp0X6QF6QblrgFozy5w73Qbmh+"
    "aU973YSsd6aST9vomYqAleBXMVW07lyM6r3B9Vt8WXkO5XKppaTXjarVYZDXmgPVpM9sKiY3opm9sLajlGKt4VVNVESQh+"
    "YQzldfB6RqRj0jmxgO+1sGpix8PQ0hWw/sYG5cdBXPuA6/EGqxRouFu8oDhbqqg/Syp/iSX+bszGS4mbrV/"
    "X8Bs39EM2Q3OIDLBcUE96CRAJKd8ySxHNKKqVwT8MtJZ/"
    "xoEOo4AtbsQc+acIAJLuDETcqyUtAN6QgHD6SKahkLv+XEOS4WdLHS+7+vpUQMZdvORD+"
    "nAGrg4qZDRR4akyqZ9Ryunh3TpznBQfkDPIRTt0+"
    "PSDzGkcfQtm5tRSOtlEvxsFbdbFdSuMGG0CAhNtdxTxX6g4VHdYLWA84QkA71oYPVhkNxxQx3X0G1TO/h4C2ZjucVzVMu3BpwV/"
    "ZncPTFGfIqQo9X/"
    "8QYg7KLwZL9m97oIQMLQq5bHw93gEy2WpPf9VARHqfKH+"
    "GTn0nuAuL0BQmsV20dgJOHJ25VnmPGMmu8xf7CzzgY5i3ygm3uSYP0thFf0ggsmOZBfgx1dt7lNDbgy7lPDFbX2P1w2rngUt8wSbtPLN"
    "OAfbpcW2Ew4Nba1GYrCpC+2ardJAgnkPcunpflhVC3v8n7WE=";
// Well-formed Base64 that does not open under the default product name. It tests a wrong key, not
// damaged text.
inline constexpr const char* StoredUnderOtherName =
    "CY16aNz80Xm26JA6NZkUHs3ZM5dkmevGDjUU6OOJuWaaKeD2JL4o6g92Q3Te4GJU/1/"
    "atVygMrwl+a3Z+rSqJxYbrJoF2SQVIiohXZiPLIbHNXVS1r2kITkLFc07Cmkcr83Y7mWfwafzwuGbvYxuCruK1yui/"
    "JWu60gfZeMLvM3T92WFv2tEz3dUumz76MVPSUCVN25zDATKthVFEDCOBQ5YtYJFq9BZa3c36JN2UDZR/iDklsO5EkiCTpo4l/p/"
    "Wbblf0f2swAl/B9soHIlp2YHZJC0TdkC2r7mYpavY7oYI/uIGGJwhbDlsZdKgg/2YitXJI3JpMBYeM+SAU2H74s/"
    "Wgm8h7IGNIk4fFB5T6/jNCGD/"
    "EBHmLm2wQfuK0HZh5wLNHqjCkSk8MDSukcAn543F532q1cEBq6yX9iiEJHmCv0pn9V5LUmRMGrGCUF4hRPJcj1dWM2jnioJQn3Dw/"
    "niYJaduxad1Jei06Zm7WT3PJoKCVjXvTBcc38oZ+F0MN6GncM+AbdtcYk4XtVHXUynbuiSFD+7Rk0TLrXMweINfMHQ/"
    "94GGt3c3vn8RLi8sQgXiI7nm6YJnh/2dWmO9mZ64QrTXY/YstvASZlRlQqqpMUySHTU4lzpQ73ama1sqn/FHM+lOUQvGoFcvHFAS/"
    "INobft+8M5OjXGIYmLoXM=";  // pass phrase "Other Game"
}  // namespace save_vectors
