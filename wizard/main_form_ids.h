// Control identifiers of the wizard form. They let programs that drive the wizard from outside
// (the end-to-end tests) find a control in the window tree without relying on its text.
#pragma once

namespace wizard {

enum TMainFormControlId : int {
  idBtnBack = 101,
  idBtnNextOK,
  idBtnCancel,
  idBevel1,
  idWizard,
  idLaWelcomeMessage,
  idPanel1,
  idImgWelcomePage,
  idImgEULAPage,
  idLaEULAMessage,
  idImgLocationPage,
  idGbInstallPath,
  idBtnBrowse,
  idLabel1,
  idImgComponentsPage,
  idLabel2,
  idPanel2,
  idEdInstallPath,
  idLabel3,
  idCbSCPath,
  idCbDesktopShortCut,
  idImgShortcutsPage,
  idLaNeedSize,
  idLbDrives,
  idMemo1,
  idBtnReinstallAll,
  idBtnAddRemove,
  idBtnRemoveAll,
  idImgAddRemovePage,
  idLabel4,
  idLabel5,
  idLabel6,
  idLabel7,
  idPB,
  idCbComponents,
  idLaExplorerIntegration,
  idCbExplorerIntegration,
};

}  // namespace wizard
