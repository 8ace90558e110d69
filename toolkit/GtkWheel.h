#pragma once

namespace Gtk { class Widget; }

// A control that steps its value with the mouse wheel does so only once the user has given it the
// keyboard focus; until then the wheel goes on to the page around it, which scrolls. A wheel turned
// to scroll a page must not change a setting that slides under the pointer.
void WheelStepsOnlyWithFocus(Gtk::Widget& Control);
