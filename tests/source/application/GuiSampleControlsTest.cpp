/*
 * Starts the application on the test data and checks that the sample interface records turn into
 * working controls. The start-up test mounts the data folder, loads the texts, sets the global
 * system interface and directory settings, and creates the main window; its helpers then share the
 * GUI manager that the application made. The window check has to come first, because the text
 * field check looks for the edit box which that window created. The other test needs no
 * application: it scans the interface files as plain text and resolves each shortcut name it
 * finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "CapturedLog.h"
#include "MountedFolder.h"
#include "application/GameApplication.h"
#include "core/InputCodes.h"
#include "core/KeyPress.h"
#include "core/LogChannels.h"
#include "core/SystemInterface.h"
#include "graphics/TextBlock.h"
#include "gui/3DButton.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/DropDownMenuType.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiManager.h"
#include "gui/LayoutType.h"
#include "gui/MultiSpriteButton.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/OverlappingElementsBoxType.h"
#include "gui/PositionType.h"
#include "gui/RadioButtonGroup.h"
#include "gui/RadioButtonGroupType.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollbarGroup.h"
#include "gui/ScrollbarGroupType.h"
#include "gui/TextBox.h"
#include "gui/WindowType.h"
#include "platform/PosixSystemInterface.h"
#include "rules/DirectorySettings.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

namespace
{
	template<class Type>
	const Type* SampleType(const CGuiManager& manager, const std::string& name)
	{
		// dynamic_cast passes a null on and also gives null for a record of another kind, so one
		// null check by the caller covers both.
		return dynamic_cast<const Type*>(manager.FindType(name));
	}

	// Each control of the sample window, built from its record, shows the record's localised values.
	void CheckSampleWindow(CGuiManager& manager)
	{
		CFixedWindow* window = manager.CreateWindow("sample_controls_window");
		ASSERT_NE(window, nullptr);
		// The background must be a button, not just some object: null here means either no
		// background or one of another class.
		EXPECT_NE(dynamic_cast<CButton*>(window->GetBackground()), nullptr);
		const auto* ok = dynamic_cast<CGuiButton*>(window->Find(GUI_KIND_BUTTON, "sample_ok"));
		ASSERT_NE(ok, nullptr);
		EXPECT_EQ(ok->GetButtonText(), "Agreed");
		EXPECT_EQ(ok->GetLabel(), "ENTER");
		EXPECT_EQ(ok->GetSpriteName(), "GFX_button_strip");
		const auto* okType = dynamic_cast<const CGuiButtonType*>(ok->GetType());
		ASSERT_NE(okType, nullptr);
		EXPECT_EQ(okType->GetDefinition().tooltipText, "Send the orders");
		const auto* check = dynamic_cast<CCheckBox*>(window->Find(GUI_KIND_CHECKBOX, "sample_check"));
		ASSERT_NE(check, nullptr);
		EXPECT_EQ(check->GetText(), "March");
		EXPECT_NE(check->GetSpriteObject(), nullptr);
		EXPECT_NE(dynamic_cast<CMultiSpriteButton*>(window->Find(GUI_KIND_MULTISPRITE_BUTTON, "sample_multi")), nullptr);
		const auto* title = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, "sample_title"));
		ASSERT_NE(title, nullptr);
		EXPECT_EQ(title->GetText(), "Orders of the day");
		// This stops the helper when the count differs, since the next check indexes the second
		// block and would read past the end of a shorter list.
		ASSERT_EQ(title->GetDefinition().textBlocks.size(), 2u);
		EXPECT_EQ(title->GetDefinition().textBlocks[1]->GetText(), "Reports");
		const auto* gun = dynamic_cast<C3DButton*>(window->Find(GUI_KIND_THREED_BUTTON, "sample_gun"));
		ASSERT_NE(gun, nullptr);
		EXPECT_EQ(gun->GetPosition3D().z, 2.0f);
		auto* name = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "sample_name"));
		ASSERT_NE(name, nullptr);
		EXPECT_EQ(name->GetEditor().GetRawText(), "New regiment");
		EXPECT_EQ(name->GetDefinition().cursorOffset, (SPoint{4, 2}));
		const auto* flagsBox = dynamic_cast<COverlappingElementsBox*>(window->Find(GUI_KIND_OVERLAPPING_BOX, "sample_flags"));
		ASSERT_NE(flagsBox, nullptr);
		EXPECT_EQ(flagsBox->GetDefinition().spacing, 2);
		const auto* flags = dynamic_cast<const COverlappingElementsBoxType*>(flagsBox->GetType());
		ASSERT_NE(flags, nullptr);
		EXPECT_EQ(flags->GetFormat(), COverlappingElementsBoxType::FORMAT_CENTRE);
	}

	void CheckSampleRecords(CGuiManager& manager)
	{
		// SampleType returns a pointer to const, so the cast takes the const off before
		// CreateGroup is called on the type.
		auto* speeds = const_cast<CRadioButtonGroupType*>(SampleType<CRadioButtonGroupType>(manager, "sample_speeds"));
		ASSERT_NE(speeds, nullptr);
		CRadioButtonGroup* group = speeds->CreateGroup();
		manager.Register(group);
		const CCheckBox* fast = group->GetCheckBox("sample_speed_fast");
		ASSERT_NE(fast, nullptr);
		const auto* fastType = dynamic_cast<const CGuiButtonType*>(fast->GetType());
		ASSERT_NE(fastType, nullptr);
		EXPECT_EQ(fastType->GetSpriteType(), "GFX_button");
		EXPECT_EQ(fastType->GetTooltipKey(), "SAMPLE_TIP");
		EXPECT_EQ(fastType->GetDelayedTooltipKey(), "Please add Text To the delayTooltip");
		EXPECT_EQ(group->GetLayer(), 4.0f);
		auto* sliders = const_cast<CScrollbarGroupType*>(SampleType<CScrollbarGroupType>(manager, "sample_sliders"));
		ASSERT_NE(sliders, nullptr);
		CScrollbarGroup* sliderGroup = sliders->CreateGroup();
		manager.Register(sliderGroup);
		const CScrollbar* fine = sliderGroup->GetScrollbar("sample_slider_fine");
		ASSERT_NE(fine, nullptr);
		EXPECT_EQ(fine->GetRange().step, 500);
		EXPECT_EQ(fine->GetRange().max, 100000);
		EXPECT_EQ(sliderGroup->GetLayer(), 2.0f);
		const auto* menu = SampleType<CDropDownMenuType>(manager, "sample_menu");
		ASSERT_NE(menu, nullptr);
		EXPECT_EQ(menu->GetSize(), (SPoint{160, 24}));
		EXPECT_EQ(menu->GetBackground(), "GFX_panel");
		const auto* layout = SampleType<CLayoutType>(manager, "sample_layout");
		ASSERT_NE(layout, nullptr);
		// The null check comes first because the next line calls through the pointer found for the
		// same name.
		ASSERT_NE(layout->FindPosition("sample_middle"), nullptr);
		EXPECT_EQ(layout->FindPosition("sample_middle")->GetPosition(), (SPoint{200, 150}));
		EXPECT_NE(SampleType<CPositionType>(manager, "sample_spot"), nullptr);
	}
}

namespace
{
	// The focused edit box of the sample window takes the window's editing keys and characters straight; once it has
	// lost the focus, they go to the main-loop state again.
	void CheckTextFieldHandOver(CGameApplication& application, CGuiManager& manager)
	{
		// The manager's objects are searched by class and type name, so the sample window must
		// exist already. The loop doesn't stop at a match: with several such boxes the last one
		// would be used.
		CEditBox* name = nullptr;
		for (CGuiObject* object : manager.GetObjects())
			if (auto* box = dynamic_cast<CEditBox*>(object); box != nullptr && box->GetTypeName() == "sample_name")
				name = box;
		ASSERT_NE(name, nullptr);
		name->Show();
		manager.SetFocus(name);
		// End puts the cursor behind the existing text, so the typing is appended. From "New
		// regiment", 's' gives "New regiments", Backspace takes it off again and 'x' gives "New
		// regimentx"; a lost key or character would show in the result.
		application.HandleMessage(MSG_KEY_DOWN, KEY_END, 1);
		application.HandleMessage(MSG_CHAR, 's', 1);
		application.HandleMessage(MSG_KEY_DOWN, KEY_BACK, 1);
		application.HandleMessage(MSG_CHAR, 'x', 1);
		EXPECT_EQ(name->GetEditor().GetRawText(), "New regimentx");
		// With no focused object the 'y' must not reach the box, so the text stays as it was.
		manager.SetFocus(nullptr);
		application.HandleMessage(MSG_CHAR, 'y', 1);
		EXPECT_EQ(name->GetEditor().GetRawText(), "New regimentx");
	}
}

// Start-up reads the sample window of every record kind without an error, and its records build their controls.
TEST(GuiSampleControls, StartUpReadsTheSampleWindowAndItsRecordsBuildTheirControls)
{
	CMountedFolder folder(TALVORA_DATA_DIR);
	ASSERT_TRUE(folder.IsStarted());
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	SetSystemInterface(new CPosixSystemInterface);
	CDirectorySettings::CreateInstance();
	{
		// Capture begins before the application exists, so messages from its constructor and from
		// CreateMainWindow are both judged below.
		CCapturedLog log;
		CGameApplication application(GetSystemInterface());
		application.CreateMainWindow();
		CGuiManager* manager = application.GetGuiManager();
		ASSERT_NE(manager, nullptr);
		// The test's screen is smaller than the game allows, which the settings report; nothing else may be an error.
		for (const SLoggedLine& line : log.Lines())
			EXPECT_TRUE(line.channel != LOG_VANTOR_ERROR || line.sourceFile == "graphicssettings") << line.sourceFile << ": " << line.text;
		// A second capture lets the messages of building controls be judged on their own, since
		// each phase tolerates a different error.
		CCapturedLog building;
		// A failed ASSERT inside a helper returns from that helper alone, so the later ones still
		// run and the log is still checked.
		CheckSampleWindow(*manager);
		CheckSampleRecords(*manager);
		CheckTextFieldHandOver(application, *manager);
		// The sounds are not loaded here, which the controls report; nothing else they build from may be missing.
		for (const SLoggedLine& line : building.Lines())
			EXPECT_TRUE(line.channel != LOG_VANTOR_ERROR || line.text.find("The sound \"click\"") != std::string::npos)
				<< line.sourceFile << ": " << line.text;
	}
	// The block above has ended, so the application and both captures are destroyed before the
	// settings, texts and system interface are taken down.
	CDirectorySettings::DestroyInstance();
	SetSystemSettings(nullptr);
	SetTextDatabase(nullptr);
	DestroySystemInterface();
}

// A shortcut the keyboard has no key for does nothing: every one the interface files give names a key (a dialog
// whose agree button said "RETURN" ignored the Return key).
TEST(GuiSampleControls, EveryShortcutOfTheInterfaceFilesNamesAKey)
{
	// Group 1 holds the text between the quotes: shortcut = "ENTER" yields ENTER, with or without
	// blanks around the equals sign.
	const std::regex shortcut("shortcut\\s*=\\s*\"([^\"]*)\"");
	int found = 0;
	for (const auto& entry : std::filesystem::directory_iterator(TALVORA_DATA_DIR "/interface"))
	{
		if (entry.path().extension() != ".gui")
			continue;
		std::ifstream file(entry.path(), std::ios::binary);
		// The text needs to be a named object that outlives the loop below, because the regex
		// matches hold iterators into it.
		const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		for (auto match = std::sregex_iterator(text.begin(), text.end(), shortcut); match != std::sregex_iterator(); ++match)
		{
			++found;
			const CKeyPress press = KeyPressFromName((*match)[1].str());
			// A name may resolve to a key code or to a message; either one counts, and a press
			// with both at zero fails.
			EXPECT_TRUE(press.GetKeyCode() != 0 || press.GetMessage() != 0)
				<< entry.path().filename().string() << ": " << (*match)[1].str();
		}
	}
	// Without this the test would pass when no shortcut was matched at all.
	EXPECT_GT(found, 0);
}
