// The wizard's pages, in notebook order. The install layer declares them because its maintenance
// actions (maintenance_actions.h) name the pages they lead to; the wizard lays its notebook out in
// this order.
#pragma once

namespace install {

enum TWizardPage : int {
  pgAddRemove = 0,   // maintenance: Reinstall, Add/Remove, Remove all
  pgWelcome = 1,     // welcome
  pgEULA = 2,        // licence agreement
  pgLocation = 3,    // install location and drives
  pgComponents = 4,  // components and Explorer integration
  pgShortcuts = 5,   // shortcuts; "Готово" installs
};

}  // namespace install
