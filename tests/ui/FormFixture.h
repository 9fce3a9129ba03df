#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string_view>
#include <utility>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "ui/ImageView.h"
#include "ui/MainForm.h"

namespace rivo::test {

// The real window, shown offscreen, with a port map of its own empty directory.
class FormFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(portDir.isValid());
    form = std::make_unique<MainForm>(PortMap(portDir.path().toStdString(), false));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // Brings a page to the front and lets its widgets lay themselves out.
  void ShowPage(int index) {
    form->PageControl->setCurrentIndex(index);
    QApplication::processEvents();
  }

  // A control of the window by its name; fails the test for an unknown name.
  QWidget* Control(std::string_view name) const {
    const MainForm& f = *form;
    const std::pair<std::string_view, QWidget*> controls[] = {
        {"TopPanel", f.TopPanel},   {"ConBtn", f.ConBtn},         {"ComStatus", f.ComStatus},
        {"Label1", f.Label1},       {"PageControl", f.PageControl}, {"TabSheet1", f.TabSheet1},
        {"TabSheet2", f.TabSheet2}, {"TabSheet3", f.TabSheet3},   {"GroupBox1", f.GroupBox1},
        {"Label9", f.Label9},       {"Opt1Sel", f.Opt1Sel},       {"Label5", f.Label5},
        {"Label3", f.Label3},       {"Opt3Sel", f.Opt3Sel},       {"Label2", f.Label2},
        {"Opt2Sel", f.Opt2Sel},     {"SendSalesBtn", f.SendSalesBtn}, {"LabelAutoFlag", f.LabelAutoFlag},
        {"EarnBtn", f.EarnBtn},     {"SendCoinBtn", f.SendCoinBtn}, {"Panel1", f.Panel1},
        {"Image1", f.Image1},       {"GroupBox3", f.GroupBox3},   {"PanelMode", f.PanelMode},
        {"CntClrBtn", f.CntClrBtn}, {"PCBVer", f.PCBVer},         {"StatusLine", f.StatusLine},
    };
    for (const auto& [controlName, control] : controls) {
      if (controlName == name) return control;
    }
    ADD_FAILURE() << "no control named " << name;
    return nullptr;
  }

  QTemporaryDir portDir;
  std::unique_ptr<MainForm> form;
};

}  // namespace rivo::test
