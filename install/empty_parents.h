// What an installation leaves empty above itself once it is removed: the publisher's folder that
// holds the install folder (C:\Program Files\Orrindale) and the registry keys above the product
// key (HKEY_CURRENT_USER\Software\Quistarel\Vellamix and \Software\Quistarel). Remove all leaves
// them; the uninstaller removes them when nothing else is in them. A folder the user chose to
// install into keeps its parent: only a parent named after the publisher is ours to remove.
#pragma once

#include <string>

namespace install {

class InstallObserver;

// Removes the folder above the install folder when it is the publisher's folder and empty.
void RemoveEmptyPublisherFolder(const std::string& installFolder, InstallObserver& observer);
// Removes the keys above the product key, the lowest first, each only when the product key is
// gone and the key holds no value and no subkey; stops at the first that stays.
void RemoveEmptyKeysAboveProduct(InstallObserver& observer);

}  // namespace install
