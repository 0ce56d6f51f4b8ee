#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "HandClock.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "graphics/TextInputWidget.h"
#include "graphics/Font.h"
#include "gui/3DButton.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/DropDownMenu.h"
#include "gui/DropDownMenuType.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/GuiButton.h"
#include "gui/GuiButtonType.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/RadioButtonGroup.h"
#include "gui/ScrollWindow.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollbarGroup.h"
#include "gui/SimpleButton.h"
#include "gui/TextBox.h"
#include "gui/TextEditor.h"
#include "gui/TooltipButton.h"

// The manager's controls made by type name from ".gui" types read with the real button type.
class GuiManagerCreateTest : public CControlFixture
{
protected:
	void SetUp() override
	{
		CControlFixture::SetUp();
		CGuiTypeFactory::Register(KEYWORD_GUIBUTTONTYPE, CGuiButtonType::Make);
		ReadGfx("bitmapfonts = { bitmapfont = { name = \"fps\" fontName = \"fps\" } }");
		m_Graphics->LoadAllTypes();
		CHandClock::Seconds() = 0.0;
	}

	void LoadTypes(const std::string& types)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		LoadGui("guitypes = {\n" + types + "}\n");
	}

	// Whether a line logged from the first one counted on holds the text.
	bool Logged(const std::string& part, size_t from = 0) const
	{
		for (size_t index = from; index < m_Log.Lines().size(); ++index)
			if (m_Log.Lines()[index].text.find(part) != std::string::npos)
				return true;
		return false;
	}

	bool IsKept(const CGuiObject* object) const
	{
		const std::vector<CGuiObject*>& objects = m_Manager->GetObjects();
		return std::find(objects.begin(), objects.end(), object) != objects.end();
	}

	// A left press at the point, offered to the control as the manager does.
	void PressAt(CGuiObject& control, SPoint point)
	{
		m_Buttons.m_Position = point;
		CInputEvent event;
		event.InitMouseButton(&m_Buttons, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT);
		control.HandleInput(event, &m_Buttons);
	}
};

namespace
{
	const char* const CREATE_TYPES =
		"guiButtonType = { name = \"b\" quadTextureSprite = \"GFX_probe_button\" position = { x = 12 y = 34 } tooltipText = \"t\" }\n"
		"textBoxType = { name = \"defaultTextBox\" font = \"fps\" maxWidth = 300 maxHeight = 20 }\n"
		"textBoxType = { name = \"tb\" font = \"fps\" text = \"hello\" maxWidth = 300 maxHeight = 20 }\n"
		"instantTextBoxType = { name = \"itb\" font = \"fps\" text = \"now\" maxWidth = 300 maxHeight = 20 }\n"
		"editBoxType = { name = \"eb\" font = \"fps\" size = { x = 100 y = 20 } }\n"
		"scrollbarType = { name = \"sb\" slider = \"k\" track = \"k\" leftButton = \"k\" rightButton = \"k\" size = { x = 100 y = 16 }\n"
		"  maxValue = 10 stepSize = 1 horizontal = 1 guiButtonType = { name = \"k\" quadTextureSprite = \"GFX_probe_button\" } }\n"
		"radioButtonGroupType = { name = \"rg\" guiButtonType = { name = \"r1\" quadTextureSprite = \"GFX_probe_button\" } radioButton = \"r1\" }\n"
		"scrollbargroupType = { name = \"sg\" scrollbarType = { name = \"s1\" slider = \"k\" track = \"k\" leftButton = \"k\" rightButton = \"k\"\n"
		"  maxValue = 10 stepSize = 1 guiButtonType = { name = \"k\" quadTextureSprite = \"GFX_probe_button\" } } radioScrollbar = \"s1\" }\n"
		"OverlappingElementsBoxType = { name = \"ob\" size = { x = 100 y = 20 } }\n"
		"iconType = { name = \"ic\" spriteType = \"GFX_probe_mark\" position = { x = 5 y = 6 } }\n"
		"3dButtonType = { name = \"3b\" position = { x = 1 y = 2 } }\n"
		"windowType = { name = \"sw\" size = { x = 200 y = 100 } background = \"bg\"\n"
		"  guiButtonType = { name = \"bg\" quadTextureSprite = \"GFX_probe_mark\" }\n"
		"  guiButtonType = { name = \"inside\" quadTextureSprite = \"GFX_probe_button\" position = { x = 10 y = 10 } } }\n"
		"dropDownMenuType = { name = \"dd\" background = \"GFX_probe_mark\" heading = \"tb\" dropDown = \"b\"\n"
		"  position = { x = 100 y = 200 } size = { x = 150 y = 20 } }\n";

	struct SCreateCase
	{
		const char* what;
		std::function<CGuiObject*(CGuiManager&, const std::string&)> create;
		const char* typeName;
		// Whether the object is of the class the operation names.
		std::function<bool(CGuiObject*)> isRightClass;
	};

	template<class Control>
	std::function<bool(CGuiObject*)> IsA()
	{
		return [](CGuiObject* object) { return dynamic_cast<Control*>(object) != nullptr; };
	}
}

// Each create operation makes its control from the type of the name and keeps it among the manager's objects; a
// name without a type of that kind gives none and a log line.
TEST_F(GuiManagerCreateTest, EachCreateOperationMakesItsControlByTypeNameAndKeepsIt)
{
	LoadTypes(CREATE_TYPES);
	const SCreateCase cases[] = {
		{"button", [](CGuiManager& m, const std::string& n) { return m.CreateButton(n); }, "b", IsA<CGuiButton>()},
		{"background button", [](CGuiManager& m, const std::string& n) { return m.CreateBackgroundButton(n); }, "b", IsA<CButton>()},
		{"button variant", [](CGuiManager& m, const std::string& n) { return m.CreateButtonVariant(n); }, "b", IsA<CSimpleButton>()},
		{"tooltip button", [](CGuiManager& m, const std::string& n) { return m.CreateTooltipButton(n); }, "b", IsA<CTooltipButton>()},
		{"check box", [](CGuiManager& m, const std::string& n) { return m.CreateCheckBox(n); }, "b", IsA<CCheckBox>()},
		{"radio group", [](CGuiManager& m, const std::string& n) { return m.CreateRadioButtonGroup(n); }, "rg", IsA<CRadioButtonGroup>()},
		{"scrollbar group", [](CGuiManager& m, const std::string& n) { return m.CreateScrollbarGroup(n); }, "sg", IsA<CScrollbarGroup>()},
		{"scrollbar", [](CGuiManager& m, const std::string& n) { return m.CreateScrollbar(n, 7); }, "sb", IsA<CScrollbar>()},
		{"scrolling window", [](CGuiManager& m, const std::string& n) { return m.CreateScrollingWindow(n); }, "sw", IsA<CScrollWindow>()},
		{"edit box", [](CGuiManager& m, const std::string& n) { return m.CreateEditBox(n); }, "eb", IsA<CEditBox>()},
		{"instant text box", [](CGuiManager& m, const std::string& n) { return m.CreateInstantTextBox(n); }, "itb", IsA<CInstantTextBox>()},
		{"overlapping box", [](CGuiManager& m, const std::string& n) { return m.CreateOverlappingBox(n); }, "ob", IsA<COverlappingElementsBox>()},
		{"3D button", [](CGuiManager& m, const std::string& n) { return m.Create3DButton(n); }, "3b", IsA<C3DButton>()},
		{"icon", [](CGuiManager& m, const std::string& n) { return m.CreateIcon(n); }, "ic", IsA<CIcon>()},
		{"drop-down menu", [](CGuiManager& m, const std::string& n) { return m.CreateDropDownMenu(n); }, "dd", IsA<CDropDownMenu>()},
	};
	for (const SCreateCase& c : cases)
	{
		CGuiObject* made = c.create(*m_Manager, c.typeName);
		ASSERT_NE(made, nullptr) << c.what;
		EXPECT_TRUE(c.isRightClass(made)) << c.what;
		EXPECT_TRUE(IsKept(made)) << c.what;
		EXPECT_EQ(made->GetTypeName(), c.typeName) << c.what;
		const size_t kept = m_Manager->GetObjects().size();
		const size_t logged = m_Log.Lines().size();
		EXPECT_EQ(c.create(*m_Manager, "missing_type"), nullptr) << c.what;
		EXPECT_EQ(m_Manager->GetObjects().size(), kept) << c.what;
		EXPECT_TRUE(Logged("missing_type", logged)) << c.what;
		// A type of another kind is no type for the operation.
		EXPECT_EQ(c.create(*m_Manager, "ob" == std::string(c.typeName) ? "b" : "ob"), nullptr) << c.what;
	}
}

// What the operations hand on: the scrollbar's value and the type's place and text.
TEST_F(GuiManagerCreateTest, TheCreatedControlsTakeTheGivenValuesAndTheTypesPlace)
{
	LoadTypes(CREATE_TYPES);
	EXPECT_EQ(m_Manager->CreateScrollbar("sb", 7)->GetUserValue(), 7);
	EXPECT_EQ(m_Manager->CreateTooltipButton("b")->GetPosition(), (SPoint{12, 34}));
	EXPECT_EQ(m_Manager->CreateTextBox("tb")->GetText(), "hello");
}

// A missing text box type gives the "defaultTextBox" box saying so; without that type there is no box.
TEST_F(GuiManagerCreateTest, AMissingTextBoxTypeFallsBackToTheDefaultBoxWithAnErrorText)
{
	LoadTypes(CREATE_TYPES);
	CTextBox* box = m_Manager->CreateTextBox("no_such_box");
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->GetTypeName(), "defaultTextBox");
	EXPECT_EQ(box->GetText(), "ERROR: The textbox didn't exist" "no_such_box");
	EXPECT_TRUE(IsKept(box));
	LoadTypes("textBoxType = { name = \"tb\" font = \"fps\" }\n");
	EXPECT_EQ(m_Manager->CreateTextBox("no_such_box"), nullptr);
	EXPECT_TRUE(Logged("defaultTextBox"));
}

// Free-standing editors measure with the font "fps" and share the manager's clipboard.
TEST_F(GuiManagerCreateTest, TextEditorsUseTheFpsFontAndShareTheClipboard)
{
	LoadTypes(CREATE_TYPES);
	std::unique_ptr<CTextEditor> first = m_Manager->CreateTextEditor();
	std::unique_ptr<CTextEditor> second = m_Manager->CreateTextEditor();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->GetFont(), dynamic_cast<CFont*>(m_Graphics->GetFont("fps")));
	EXPECT_NE(first->GetFont(), nullptr);
	first->SetText("abc");
	first->SelectToLineStart();
	first->Copy();
	EXPECT_EQ(m_Manager->GetClipboard(), "abc");
	second->Paste();
	EXPECT_EQ(second->GetRawText(), "abc");
}

// The tooltip button shows its state in its sprite's frame and its tooltip texts once the pointer has rested.
TEST_F(GuiManagerCreateTest, ATooltipButtonShowsItsStateAndItsTooltipAfterAPause)
{
	LoadTypes(CREATE_TYPES);
	const auto& type = dynamic_cast<const CGuiButtonType&>(*m_Manager->FindType("b"));
	SButtonDefinition definition = type.GetDefinition();
	definition.tooltip = "tip_box";
	definition.tooltipText = "First";
	definition.delayedTooltipText = "Later";
	auto* button = new CTooltipButton(*m_Graphics, *m_Manager, definition, nullptr, &type, std::make_unique<CHandClock>());
	m_Manager->Register(button);
	button->Show();
	struct
	{
		const char* step;
		SControlFrame frame;
		double seconds;
		int spriteState;
		const char* tooltip;
	} steps[] = {
		{"away", {.hovered = false}, 0.0, 1, nullptr},
		{"over", {.hovered = true}, 0.0, 3, nullptr},
		{"rested", {.hovered = true}, 1.0, 3, "First"},
		{"rested long", {.hovered = true}, 3.0, 3, "Later"},
		{"held", {.hovered = true, .left = true, .events = {Mouse(PRESS, LEFT)}}, 3.0, 2, nullptr},
	};
	for (const auto& s : steps)
	{
		CHandClock::Seconds() = s.seconds;
		Drive(*button, s.frame);
		EXPECT_EQ(button->GetSpriteState(), s.spriteState) << s.step;
		const CTooltipInfo* shown = button->GetShownTooltip();
		EXPECT_EQ(shown != nullptr ? shown->text : std::string("none"), s.tooltip != nullptr ? s.tooltip : "none") << s.step;
	}
	button->Disable();
	Drive(*button, {.hovered = true});
	EXPECT_EQ(button->GetSpriteState(), 4);
}

// The drop-down menu opens on a press of its heading, chooses the entry pressed in its list, which its heading
// then shows, and tells its listeners; a press outside the open list chooses nothing.
TEST_F(GuiManagerCreateTest, ADropDownMenuOpensOnItsHeadingAndChoosesThePressedEntry)
{
	LoadTypes(CREATE_TYPES);
	CDropDownMenu* menu = m_Manager->CreateDropDownMenu("dd");
	ASSERT_NE(menu, nullptr);
	std::vector<std::string> journal;
	CJournalListener listener(journal);
	menu->Connect(&listener);
	menu->Show();
	for (const char* entry : {"Infantry", "Cavalry", "Artillery"})
		menu->AddEntry(entry);
	EXPECT_EQ(menu->GetHeadingText(), "Infantry");
	ASSERT_NE(menu->GetDropDownButton(), nullptr);
	EXPECT_EQ(menu->GetDropDownButton()->GetPosition(), (SPoint{230, 200}));
	struct
	{
		const char* step;
		SPoint press;
		bool open;
		int selected;
	} steps[] = {
		{"list closed", {110, 250}, false, 0},
		{"heading", {110, 205}, true, 0},
		{"below the list", {110, 285}, true, 0},
		{"third entry", {110, 262}, false, 2},
		{"heading again", {249, 219}, true, 2},
		{"first entry", {100, 220}, false, 0},
	};
	for (const auto& s : steps)
	{
		PressAt(*menu, s.press);
		EXPECT_EQ(menu->IsOpen(), s.open) << s.step;
		EXPECT_EQ(menu->GetSelected(), s.selected) << s.step;
	}
	EXPECT_EQ(menu->GetHeadingText(), "Infantry");
	EXPECT_EQ(journal, (std::vector<std::string>{"change", "change"}));
	menu->Disconnect(&listener);
}

// The drop-down button opens and closes the list; an empty or hidden menu stays closed.
TEST_F(GuiManagerCreateTest, ADropDownMenusButtonTogglesTheListOfAShownMenuWithEntries)
{
	LoadTypes(CREATE_TYPES);
	CDropDownMenu* menu = m_Manager->CreateDropDownMenu("dd");
	ASSERT_NE(menu, nullptr);
	menu->SetOpen(true);
	EXPECT_FALSE(menu->IsOpen());
	menu->Show();
	menu->SetOpen(true);
	EXPECT_FALSE(menu->IsOpen());
	menu->AddEntry("One");
	CTooltipButton& button = *menu->GetDropDownButton();
	button.Show();
	Run(button, {{.left = true, .events = {Mouse(PRESS, LEFT)}}, {.events = {Mouse(RELEASE, LEFT)}}});
	EXPECT_TRUE(menu->IsOpen());
	menu->Hide();
	EXPECT_FALSE(menu->IsOpen());
}

// Return typed in a one-line box presses the default button (the one whose shortcut is Return) of the window the box
// is in, whether the window hands the key to the box or the interface offers it; the same window's button elsewhere
// stays unpressed, and so does a disabled one and the button of a box whose Return starts a new line.
TEST_F(GuiManagerCreateTest, ReturnInABoxPressesTheDefaultButtonOfItsWindow)
{
	LoadTypes(std::string(CREATE_TYPES) +
		"windowType = { name = \"ask\" size = { x = 200 y = 100 }\n"
		"  editBoxType = { name = \"field\" font = \"fps\" size = { x = 100 y = 20 } }\n"
		"  guiButtonType = { name = \"ok\" quadTextureSprite = \"GFX_probe_button\" position = { x = 10 y = 60 } shortcut = \"ENTER\" } }\n");
	m_Manager->SetKeyboard(&m_Keyboard);
	const auto routed = [](CEditBox& field) { RouteTextInputKey(field, KEY_RETURN); };
	const auto offered = [this](CEditBox& field) {
		CInputEvent event;
		event.InitKey(CKeyPress(KEY_RETURN, MSG_CHAR));
		field.HandleInput(event, &m_Buttons);
	};
	const struct
	{
		const char* name;
		std::function<void(CEditBox&)> press;
		bool disabled;
		bool newline;
		int pressed;
	} cases[] = {
		{"handed by the window", routed, false, false, 1},
		{"offered by the interface", offered, false, false, 1},
		{"the button disabled", routed, true, false, 0},
		{"Return starting a new line", routed, false, true, 0},
	};
	for (const auto& c : cases)
	{
		int pressed[2] = {0, 0};
		std::vector<std::unique_ptr<CGuiEventHandler>> counters;
		std::vector<CFixedWindow*> windows;
		for (int& count : pressed)
		{
			CFixedWindow* window = m_Manager->CreateWindow("ask");
			ASSERT_NE(window, nullptr);
			window->Show();
			counters.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [&count] { ++count; }}));
			auto* ok = dynamic_cast<CGuiControl*>(window->FindButton("ok"));
			ASSERT_NE(ok, nullptr);
			ok->Connect(counters.back().get());
			if (c.disabled)
				ok->Disable();
			windows.push_back(window);
		}
		auto* field = dynamic_cast<CEditBox*>(windows[0]->Find(GUI_KIND_EDITBOX, "field"));
		ASSERT_NE(field, nullptr);
		field->GetEditor().SetEnterInsertsNewline(c.newline);
		m_Manager->SetFocus(field);
		c.press(*field);
		EXPECT_EQ(pressed[0], c.pressed) << c.name;
		EXPECT_EQ(pressed[1], 0) << c.name;
		m_Manager->Clear();
	}
}

// A window with a default button, shown over a text field that has the focus, takes the keys from it at the next
// update, so that the next Return answers the window; a window without one leaves the field typing.
TEST_F(GuiManagerCreateTest, AWindowWithADefaultButtonTakesTheKeysFromATextField)
{
	LoadTypes(std::string(CREATE_TYPES) +
		"windowType = { name = \"page\" size = { x = 200 y = 100 } editBoxType = { name = \"field\" font = \"fps\" size = { x = 100 y = 20 } } }\n"
		"windowType = { name = \"question\" size = { x = 200 y = 100 }\n"
		"  guiButtonType = { name = \"yes\" quadTextureSprite = \"GFX_probe_button\" shortcut = \"ENTER\" } }\n"
		"windowType = { name = \"notice\" size = { x = 200 y = 100 } guiButtonType = { name = \"ok\" quadTextureSprite = \"GFX_probe_button\" } }\n");
	m_Manager->SetKeyboard(&m_Keyboard);
	CFixedWindow* page = m_Manager->CreateWindow("page");
	ASSERT_NE(page, nullptr);
	page->Show();
	CGuiObject* field = page->Find(GUI_KIND_EDITBOX, "field");
	ASSERT_NE(field, nullptr);
	m_Manager->SetFocus(field);
	for (const char* type : {"notice", "question"})
	{
		CFixedWindow* window = m_Manager->CreateWindow(type);
		ASSERT_NE(window, nullptr) << type;
		window->Show();
		m_Manager->HandReturnTo(*window);
	}
	EXPECT_EQ(m_Manager->GetFocus(), field) << "the field keeps the rest of the key that opened the window";
	CList<CInputEvent> none;
	m_Manager->Update(&m_Buttons, 0, none);
	EXPECT_EQ(m_Manager->GetFocus(), nullptr);
	m_Manager->SetFocus(field);
	m_Manager->HandReturnTo(*m_Manager->CreateWindow("notice"));
	m_Manager->Update(&m_Buttons, 0, none);
	EXPECT_EQ(m_Manager->GetFocus(), field) << "a window without a default button";
}
