#pragma once
// The secrets on a page (access codes, station keys, the SIM password) as the
// hidden-fields switch and the login's secure-data right allow.

namespace zarvo::ui {

class PageFrame;

// The page's secret editors in clear when `shown`, masked otherwise. Without the
// user's right to the secure data they stay masked and cannot be changed,
// whatever `shown` says; the text stays in them for the device's handshake.
void ShowSecretEditors(const PageFrame& page, bool shown, bool secureDataAllowed);

} // namespace zarvo::ui
