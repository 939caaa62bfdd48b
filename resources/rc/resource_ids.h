// Identifiers of the resources that the Vellamix programs carry, shared by the resource scripts
// and by the code that loads them. Resource names that are text ("PACKAGE", "EULA",
// "COMPONENT_ICONS", "BMP_FIXED_DRIVE", "WELCOME_PICTURE", "TOOLBAR_BUTTONS") are written out where
// they are used.
#pragma once

// The application icon. Numbered icons follow each other in the order of their numbers, so this
// first one is the icon Explorer shows for the program (icon index 0).
#define IDI_VELLAMIX 1
// The icon of the archive file types; index 1 of Vellamix.exe, which the file types point at.
#define IDI_ARCHIVE 2
// The start-up clip, of resource type "AVI", opened by number with the animation control.
#define IDA_STARTUP_CLIP 100
