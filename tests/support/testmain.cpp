/*
 * Parses the gtest flags, starts GTK, and keeps one global Application for all tests.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>
#include "TApplication.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Gtk::Main kit(argc, argv);
  Application = new TApplication;
  int r = RUN_ALL_TESTS();
  delete Application;
  Application = nullptr;
  return r;
}
