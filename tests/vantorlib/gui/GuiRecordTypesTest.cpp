/*
 * Loads small ".gui" type records from strings and checks what the resolved types report and what
 * they hand to the controls built from them. Each test passes its records to LoadTypes, which
 * swaps in a new manager, then fetches types by name and class and compares getters, definitions
 * or created controls. The recurring themes are inheritance along parent chains, including loops
 * and parents that do not exist, the values a type treats as unset, the numbers behind format and
 * orientation words, and large sizes cut to 16 bits. Text keys resolve through the database made
 * in SetUp, so expected strings are often its entries rather than the words in the records.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "graphics/TextBlock.h"
#include "graphics/TextRenderObject.h"
#include "gui/3DButton.h"
#include "gui/3dButtonType.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/DropDownMenuType.h"
#include "gui/EditBox.h"
#include "gui/EditBoxType.h"
#include "gui/GuiButtonType.h"
#include "gui/InstantTextBox.h"
#include "gui/InstantTextBoxType.h"
#include "gui/LayoutType.h"
#include "gui/ListBox.h"
#include "gui/ListBoxType.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/OverlappingElementsBoxType.h"
#include "gui/PositionType.h"
#include "gui/RadioButtonGroup.h"
#include "gui/RadioButtonGroupType.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/MultiSpriteButton.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollbarGroup.h"
#include "gui/ScrollbarGroupType.h"
#include "gui/ScrollbarType.h"
#include "gui/TextBox.h"
#include "gui/TextBoxType.h"
#include "script/TextDatabase.h"

// The ".gui" types of buttons, boxes, groups, menus, layouts and 3D buttons, read with the real button type.
class GuiRecordTypesTest : public CControlFixture
{
protected:
	void SetUp() override
	{
		// The base set-up runs first, so the button maker registered after it is the one in force
		// when LoadTypes reads a record.
		CControlFixture::SetUp();
		CGuiTypeFactory::Register(KEYWORD_GUIBUTTONTYPE, CGuiButtonType::Make);
		// Each entry is a key and its text, parted by a semicolon. "Please add Text" is the
		// placeholder tooltip key and also an entry here, so a test can tell the bare key from its
		// resolved form, "Text wanted".
		CTextDatabase::Create("REC_OK;Agreed;\nREC_TIP;Marching orders;\nPlease add Text;Text wanted;\n", 1);
	}

	void TearDown() override
	{
		// Create is static and leaves its database outside this object, so it is cleared here to
		// keep these entries out of later tests.
		SetTextDatabase(nullptr);
		CControlFixture::TearDown();
	}

	// A fresh manager that reads and resolves the types.
	void LoadTypes(const std::string& types)
	{
		// Assigning the new manager destroys the previous one, so a type must be fetched again
		// after each call and no reference kept from an earlier load. This is also what lets a
		// looped test declare the same type name in every round.
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		// Callers pass bare records, which are wrapped in one guitypes block. A child may stand
		// before its parent in the text, as several tests rely on, because parents are looked up
		// after reading.
		LoadGui("guitypes = {\n" + types + "}\n");
	}

	// Read-only access for checks on getters and definitions; tests that create controls from a
	// type go through MutableTypeNamed instead.
	template<class Type>
	const Type& TypeNamed(const std::string& name) const
	{
		return MutableTypeNamed<Type>(name);
	}

	// Whether a line logged so far holds the text.
	bool Logged(const std::string& part) const
	{
		// The match is a plain, case-sensitive substring search over the text of the line,
		// whatever its log channel, so callers include the quotes around a name to avoid chance
		// hits.
		for (const SLoggedLine& line : m_Log.Lines())
			if (line.text.find(part) != std::string::npos)
				return true;
		return false;
	}

	// The type of that name and class; a test that lacks it fails.
	template<class Type>
	Type& MutableTypeNamed(const std::string& name) const
	{
		// The cast yields null both for an unknown name and for a type of another class, so one
		// check covers the two cases. It throws because gtest's ASSERT macros need a void
		// function, and gtest reports the exception as a failure of the running test.
		auto* type = dynamic_cast<Type*>(m_Manager->FindType(name));
		if (type == nullptr)
			throw std::runtime_error("no type " + name + " of the class");
		return *type;
	}
};

namespace
{
	// The keys are pasted in as they stand, without quoting, so the caller quotes values itself
	// where needed. The closing newline lets records be joined with + or nested inside a group,
	// scroll bar or window record.
	std::string RecordButton(const std::string& name, const std::string& keys)
	{
		return "guiButtonType = { name = \"" + name + "\" " + keys + " }\n";
	}
}

// The sprite is written under two keys that fill one value, and GFX_second, the later one, is what
// remains. The font arrives through the key origo. With neither a parent nor a tooltip key the
// tooltip stays empty; the placeholder needs a parent to be named.
TEST_F(GuiRecordTypesTest, AButtonTypeReadsItsKeysUnderBothNames)
{
	LoadTypes(RecordButton("B", "spriteType = \"GFX_first\" quadTextureSprite = \"GFX_second\" origo = \"Arial12\" buttonText = \"REC_OK\" "
								"format = center"));
	const auto& button = TypeNamed<CGuiButtonType>("B");
	EXPECT_EQ(button.GetSpriteType(), "GFX_second");
	EXPECT_EQ(button.GetButtonFont(), "Arial12");
	EXPECT_EQ(button.GetButtonText(), "Agreed");
	EXPECT_EQ(button.GetFormat(), 2);
	EXPECT_EQ(button.GetTooltipKey(), "");
	EXPECT_EQ(button.GetOrientation(), 0);
}

// What a button type takes from its parent chain: the sprite type and tooltip keys it lacks, and a placeholder
// tooltip once a chain ends without one.
TEST_F(GuiRecordTypesTest, AButtonTypeTakesWhatItLacksFromItsParentChain)
{
	// The loops must end without hanging, and each is left only after its values are collected. In
	// "A to B to A" the walk takes sB from B before it would return to A. In "loop of three" the
	// chain A, B, C, B never comes back to A, so a check against the starting type alone would not
	// stop it. A parent that cannot be found still counts as a chain, hence the placeholder in the
	// last case.
	struct
	{
		const char* what;
		std::string types;
		const char* sprite;
		const char* tooltip;
	} cases[] = {
		{"no parent", RecordButton("A", ""), "", ""},
		{"parent with tooltip", RecordButton("A", "parent = B") + RecordButton("B", "spriteType = sB tooltipText = REC_TIP delayedTooltipText = d"),
			"sB", "REC_TIP"},
		{"chain ends empty", RecordButton("A", "parent = B") + RecordButton("B", "spriteType = sB"), "sB", "Please add Text"},
		{"A to B to A", RecordButton("A", "parent = B") + RecordButton("B", "parent = A spriteType = sB"), "sB", "Please add Text"},
		{"loop of three", RecordButton("A", "parent = B") + RecordButton("B", "parent = C") + RecordButton("C", "parent = B spriteType = sC"),
			"sC", "Please add Text"},
		{"missing parent", RecordButton("A", "parent = Nowhere spriteType = own"), "own", "Please add Text"},
	};
	for (const auto& c : cases)
	{
		// Each round loads into a new manager, so every case can call its type A without clashing
		// with the previous one.
		LoadTypes(c.types);
		const auto& button = TypeNamed<CGuiButtonType>("A");
		EXPECT_EQ(button.GetSpriteType(), c.sprite) << c.what;
		EXPECT_EQ(button.GetTooltipKey(), c.tooltip) << c.what;
	}
}

TEST_F(GuiRecordTypesTest, AButtonTypeHandsItsControlsTheResolvedValues)
{
	// The x of 70000 keeps only its low 16 bits: 70000 - 65536 = 4464. The tooltip comes from B
	// and is already localised in the definition.
	LoadTypes(RecordButton("A", "parent = B position = { x = 70000 y = 5 } orientation = LOWER_RIGHT") +
			  RecordButton("B", "tooltipText = REC_TIP"));
	auto& type = MutableTypeNamed<CGuiButtonType>("A");
	const SButtonDefinition definition = type.GetDefinition();
	EXPECT_EQ(definition.position, (SPoint{4464, 5}));
	EXPECT_EQ(definition.tooltipText, "Marching orders");
	// No type in the chain sets a delayed tooltip, so its own placeholder is used. The database
	// has no entry for that text, and it comes through unchanged.
	EXPECT_EQ(definition.delayedTooltipText, "Please add Text To the delayTooltip");
	EXPECT_EQ(definition.orientation, 3);
	CButton* button = type.CreateButton();
	m_Manager->Register(button);
	EXPECT_EQ(button->GetPosition(), (SPoint{4464, 5}));
	CCheckBox* box = type.CreateCheckBox({0, 0});
	m_Manager->Register(box);
	// A created control points back to the very type object it came from, so addresses are
	// compared rather than names.
	EXPECT_EQ(box->GetType(), &type);
}

// For text boxes center is 0 and right is 1, while the button test expects 2 for center: the
// numbering belongs to each type and must not be shared between them. The width of 70000 is cut to
// 4464.
TEST_F(GuiRecordTypesTest, ATextBoxTypeHandsItsBoxesLimitsTextAndBlocksInFileOrder)
{
	LoadTypes("textBoxType = { name = T font = Arial12 text = REC_OK maxWidth = 70000 format = center\n"
			  "textblock = { text = one } textblock = { text = two position = { x = oops } } textblock = { text = three } }\n"
			  "textBoxType = { name = Empty text = \"\" format = right }\n");
	auto& type = MutableTypeNamed<CTextBoxType>("T");
	EXPECT_EQ(type.GetOrientation(), 0);
	CTextBox* box = type.CreateTextBox({1024, 768});
	m_Manager->Register(box);
	EXPECT_EQ(box->GetMaxWidth(), 4464);
	EXPECT_EQ(box->GetText(), "Agreed");
	const STextBoxDefinition& definition = box->GetDefinition();
	EXPECT_EQ(definition.format, 0);
	// The second block has a position that is not a number. It must still be kept, and in its
	// place, without ending the reading of the blocks after it.
	std::vector<std::string> blocks;
	for (const CTextBlock* block : definition.textBlocks)
		blocks.push_back(block->GetText());
	EXPECT_EQ(blocks, (std::vector<std::string>{"one", "two", "three"}));
	const STextBoxDefinition empty = TypeNamed<CTextBoxType>("Empty").GetDefinition();
	EXPECT_EQ(empty.text, "");
	EXPECT_EQ(empty.format, 1);
}

// The cut to 16 bits works on each coordinate by itself: size 300 by 70000 becomes 300 by 4464,
// and position 12, 70010 becomes 12, 4474.
TEST_F(GuiRecordTypesTest, AnEditBoxTypeHandsItsBoxTheCutSizeAndTheLocalisedText)
{
	LoadTypes("editBoxType = { name = E size = { x = 300 y = 70000 } position = { x = 12 y = 70010 } text = REC_OK font = Arial12 "
			  "textureFile = gfx/panel.tga borderSize = { x = 2 y = 3 } cursor = { x = 3 y = 4 } orientation = LOWER_RIGHT }\n"
			  "editBoxType = { name = Blank }\n");
	auto& type = MutableTypeNamed<CEditBoxType>("E");
	auto* box = dynamic_cast<CEditBox*>(type.CreateControl(GUI_KIND_EDITBOX, nullptr, {420, 320}));
	ASSERT_NE(box, nullptr);
	m_Manager->Register(box);
	const SEditBoxDefinition& definition = box->GetDefinition();
	EXPECT_EQ(box->GetType(), &type);
	EXPECT_EQ(definition.name, "E");
	EXPECT_EQ(definition.size, (SPoint{300, 4464}));
	EXPECT_EQ(definition.position, (SPoint{12, 4474}));
	EXPECT_EQ(definition.text, "Agreed");
	// The editor starts out holding the localised text, not the key REC_OK, so the definition and
	// the editable content agree from the start.
	EXPECT_EQ(box->GetEditor().GetRawText(), "Agreed");
	EXPECT_EQ(definition.font, "Arial12");
	EXPECT_EQ(definition.textureFile, "gfx/panel.tga");
	EXPECT_EQ(definition.borderSize, (SPoint{2, 3}));
	EXPECT_EQ(definition.cursorOffset, (SPoint{3, 4}));
	EXPECT_EQ(definition.orientation, 3);
	// The size passed to CreateControl is kept by the box as its parent's size; it does not alter
	// the box's own size.
	EXPECT_EQ(box->GetParentSize(), (SPoint{420, 320}));
	const SEditBoxDefinition blank = TypeNamed<CEditBoxType>("Blank").GetDefinition();
	EXPECT_EQ(blank.text, "");
	EXPECT_EQ(blank.orientation, 0);
	// A type builds only the kind of control it stands for. Asked for another kind it returns
	// null, so callers have to check the result.
	EXPECT_EQ(type.CreateControl(GUI_KIND_TEXTBOX, nullptr, {}), nullptr);
}

TEST_F(GuiRecordTypesTest, ARadioGroupInheritsItsPriorityAndBuildsMembersFromItsOwnOrItsParentsTypes)
{
	// The chain is G, Mid, Base. Only Base declares "inherited" and only G declares "own", which
	// makes the depth of the search visible.
	LoadTypes("radioButtonGroupType = { name = Base priority = 5 " + RecordButton("inherited", "buttonText = REC_OK") + "}\n" +
			  "radioButtonGroupType = { name = Mid parent = Base }\n"
			  "radioButtonGroupType = { name = G parent = Mid " +
			  RecordButton("own", "") + "radioButton = own radioButton = \"\" radioButton = inherited radioButton = own }\n" +
			  "radioButtonGroupType = { name = Fixed parent = Base priority = 2 }\n"
			  "radioButtonGroupType = { name = Loop parent = Loop2 } radioButtonGroupType = { name = Loop2 parent = Loop }\n");
	auto& group = MutableTypeNamed<CRadioButtonGroupType>("G");
	// Priority is followed through the whole chain, so the 5 set two levels up in Base reaches G.
	// Fixed shows that a type's own value wins, and Loop that a circular chain without a priority
	// ends at 0.
	EXPECT_EQ(group.GetPriority(), 5);
	EXPECT_EQ(TypeNamed<CRadioButtonGroupType>("Fixed").GetPriority(), 2);
	EXPECT_EQ(TypeNamed<CRadioButtonGroupType>("Loop").GetPriority(), 0);
	// The empty radioButton name is dropped, but the repeated "own" is kept, so the list holds
	// file order and duplicates.
	EXPECT_EQ(group.GetMemberNames(), (std::vector<std::string>{"own", "inherited", "own"}));
	// The parent group declares "inherited": the group one up, not two, is searched.
	CCapturedLog log;
	// G looks among its own nested types and those of Mid, but Base is two levels up. The failed
	// search gives null and exactly one error; log is made just before the call so that messages
	// from loading are not counted.
	EXPECT_EQ(group.CreateRadioButton("inherited"), nullptr);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
	auto& mid = MutableTypeNamed<CRadioButtonGroupType>("Mid");
	// The same name succeeds from Mid, because Base is its direct parent.
	CCheckBox* inherited = mid.CreateRadioButton("inherited");
	ASSERT_NE(inherited, nullptr);
	EXPECT_EQ(inherited->GetText(), "Agreed");
	// The group is still built although one of its listed members could not be created above, and
	// its layer is the inherited priority.
	CRadioButtonGroup* control = group.CreateGroup();
	m_Manager->Register(control);
	EXPECT_NE(control->GetCheckBox("own"), nullptr);
	EXPECT_EQ(control->GetLayer(), 5.0f);
}

namespace
{
	// A scroll bar type whose parts are declared inside it.
	std::string RecordScrollbar(const std::string& name, const std::string& keys)
	{
		return "scrollbarType = { name = \"" + name + "\" " + keys + " }\n";
	}

	// The end buttons, slider and track of a scroll bar: "less" shows GFX_probe_mark, the others the sprite given.
	std::string RecordScrollbarParts(const std::string& sprite)
	{
		// The names less, more, knob, rail and low must match what the tests write after
		// leftButton, rightButton, slider, track and rangeLimitMinIcon, since a scroll bar finds
		// its parts by these names.
		return RecordButton("less", "quadTextureSprite = GFX_probe_mark buttonText = REC_OK") + RecordButton("more", "quadTextureSprite = " + sprite) +
			RecordButton("knob", "quadTextureSprite = " + sprite) + RecordButton("rail", "quadTextureSprite = " + sprite) +
			"iconType = { name = low spriteType = GFX_probe_mark position = { x = 2 y = -3 } }\n";
	}
}

// What a scroll bar type takes from its parent chain: every inheritable key it leaves unset, as the key test counts it.
TEST_F(GuiRecordTypesTest, AScrollbarTypeTakesWhatItLeavesUnsetFromItsParentChain)
{
	LoadTypes(RecordScrollbar("Base", "leftButton = less rightButton = more slider = knob track = rail position = { x = 4 y = 5 } "
									  "size = { x = 200 y = 16 } borderSize = { x = 1 y = 1 } priority = 9 minValue = 1 maxValue = 50 "
									  "stepSize = 0.5 startValue = 3 horizontal = 1 lockable = yes rangeLimitMin = 2.5 "
									  "rangeLimitMinIcon = low useRangeLimit = yes " + RecordScrollbarParts("GFX_probe_button")) +
		RecordScrollbar("Child", "parent = Base position = { x = 0 y = 7 } size = { x = 16 y = 90 } maxValue = 10 horizontal = 0") +
		RecordScrollbar("Unset", "parent = Child horizontal = -10") + RecordScrollbar("A", "parent = B") +
		RecordScrollbar("B", "parent = A slider = knob"));
	auto& child = MutableTypeNamed<CScrollbarType>("Child");
	const SScrollbarDefinition definition = child.GetDefinition();
	// Child wrote x = 0 and y = 7. A zero x marks the whole point as unset, so the 7 is dropped
	// too and Base's 4, 5 is taken. The size has a nonzero x and stays 16 by 90.
	EXPECT_EQ(definition.position, (SPoint{4, 5}));
	EXPECT_EQ(definition.size, (SPoint{16, 90}));
	EXPECT_EQ(definition.maxValue, 10.0f);
	EXPECT_EQ(definition.minValue, 1.0f);
	EXPECT_EQ(definition.stepSize, 0.5f);
	EXPECT_EQ(definition.startValue, 3.0f);
	// Zero is a real value for horizontal, so Child keeps it over Base's 1. The unset mark here is
	// -10, which is why the type Unset ends with Child's 0.
	EXPECT_EQ(definition.horizontal, 0);
	EXPECT_EQ(child.GetPriority(), 9.0f);
	// The parts are found among the parent's nested types; what is not inherited keeps its default.
	EXPECT_EQ(definition.leftButton.spriteType, "GFX_probe_mark");
	EXPECT_EQ(definition.leftButton.buttonText, "Agreed");
	EXPECT_EQ(definition.rightButton.spriteType, "GFX_probe_button");
	EXPECT_EQ(definition.sliderSprite, "GFX_probe_button");
	EXPECT_EQ(definition.trackSprite, "GFX_probe_button");
	// Lockable and the range limits are not passed down: Base sets them, yet Child shows the
	// defaults.
	EXPECT_FALSE(definition.lockable);
	EXPECT_TRUE(definition.drag);
	EXPECT_EQ(definition.rangeLimitMin, 0);
	const SScrollbarDefinition base = TypeNamed<CScrollbarType>("Base").GetDefinition();
	// Limits are held in thousandths as whole numbers, so 2.5 becomes 2500.
	EXPECT_EQ(base.rangeLimitMin, 2500);
	EXPECT_EQ(base.rangeLimitMinIcon.spriteType, "GFX_probe_mark");
	EXPECT_EQ(base.rangeLimitMinIcon.offset, (SPoint{2, -3}));
	EXPECT_TRUE(base.lockable);
	EXPECT_EQ(TypeNamed<CScrollbarType>("Unset").GetDefinition().horizontal, 0);
	// B names knob as its slider, but neither A nor B declares a type of that name, so the sprite
	// stays empty. The loop between the two must also come to an end.
	EXPECT_EQ(TypeNamed<CScrollbarType>("A").GetDefinition().sliderSprite, "");
	// The scroll bar is built with the resolved values.
	auto* scrollbar = dynamic_cast<CScrollbar*>(child.CreateControl(GUI_KIND_SCROLLBAR, nullptr, {}));
	ASSERT_NE(scrollbar, nullptr);
	m_Manager->Register(scrollbar);
	EXPECT_EQ(scrollbar->GetType(), &child);
	EXPECT_EQ(scrollbar->GetPosition(), (SPoint{4, 5}));
	// The range uses the same thousandths, so Child's own maximum of 10 gives 10000, while
	// GetValue returns plain units: the 3 inherited as the start value.
	EXPECT_EQ(scrollbar->GetRange().max, 10000);
	EXPECT_EQ(scrollbar->GetValue(), 3.0f);
	EXPECT_EQ(scrollbar->GetLeftButton()->GetSpriteName(), "GFX_probe_mark");
}

TEST_F(GuiRecordTypesTest, AScrollbarGroupBuildsItsMembersFromItsOwnOrItsParentsTypesInFileOrder)
{
	// Parts of a sprite without a click sound, so that the one error is the missing member.
	const std::string range = "rightButton = more slider = knob track = rail minValue = 0 maxValue = 10 stepSize = 1 " +
		RecordScrollbarParts("GFX_probe_mark");
	LoadTypes("scrollbargroupType = { name = Base priority = 3 " + RecordScrollbar("inherited", "leftButton = less " + range) + "}\n" +
		"scrollbargroupType = { name = S parent = Base " + RecordScrollbar("own", "leftButton = less " + range) +
		RecordScrollbar("fine", "parent = own stepSize = 0.5") +
		"radioScrollbar = own radioScrollbar = missing radioScrollbar = inherited radioScrollbar = \"\" radioScrollbar = fine }\n");
	auto& group = MutableTypeNamed<CScrollbarGroupType>("S");
	// The unknown name "missing" stays in the list and only the empty one is dropped. Whether a
	// member can be built is found out later, in CreateGroup.
	EXPECT_EQ(group.GetMemberNames(), (std::vector<std::string>{"own", "missing", "inherited", "fine"}));
	EXPECT_EQ(group.GetPriority(), 3);
	CCapturedLog log;
	// One unbuildable member is logged and skipped; the group and its other members are still
	// made.
	CScrollbarGroup* control = group.CreateGroup();
	ASSERT_NE(control, nullptr);
	m_Manager->Register(control);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
	EXPECT_EQ(control->GetType(), &group);
	EXPECT_EQ(control->GetLayer(), 3.0f);
	ASSERT_NE(control->GetScrollbar("own"), nullptr);
	ASSERT_NE(control->GetScrollbar("inherited"), nullptr);
	EXPECT_EQ(control->GetScrollbar("missing"), nullptr);
	EXPECT_EQ(control->GetScrollbar("inherited")->GetLeftButton()->GetSpriteName(), "GFX_probe_mark");
	// A member whose parent is a fellow member takes its range and finds its parts there.
	const CScrollbar* fine = control->GetScrollbar("fine");
	ASSERT_NE(fine, nullptr);
	// "fine" sets only its step, 0.5, held as 500. Its maximum of 10, held as 10000, comes from
	// "own", which sits in the same group rather than in the group's parent.
	EXPECT_EQ(fine->GetRange().step, 500);
	EXPECT_EQ(fine->GetRange().max, 10000);
	EXPECT_EQ(fine->GetLeftButton()->GetSpriteName(), "GFX_probe_mark");
	// Half of each range, dealt out over the three members.
	EXPECT_EQ(control->GetScrollbarValue("own") + control->GetScrollbarValue("inherited") + control->GetScrollbarValue("fine"), 15.0f);
}

// A position with x = 0 counts as unset as a whole, so Zero takes 7, 8 and loses its y of 40,
// while Own, with x = 5, keeps 5, 40. Heading is not inherited: A stays without one although its
// parent B has it.
TEST_F(GuiRecordTypesTest, ADropDownMenuTakesPositionSizeAndBackgroundFromItsParent)
{
	LoadTypes("dropDownMenuType = { name = Base background = bg position = { x = 7 y = 8 } size = { x = 90 y = 20 } }\n"
			  "dropDownMenuType = { name = Zero parent = Base position = { x = 0 y = 40 } }\n"
			  "dropDownMenuType = { name = Own parent = Base position = { x = 5 y = 40 } orientation = CENTER priority = 1.5 }\n"
			  "dropDownMenuType = { name = A parent = B } dropDownMenuType = { name = B parent = A heading = h }\n");
	const auto& zero = TypeNamed<CDropDownMenuType>("Zero");
	EXPECT_EQ(zero.GetPosition(), (SPoint{7, 8}));
	EXPECT_EQ(zero.GetSize(), (SPoint{90, 20}));
	EXPECT_EQ(zero.GetBackground(), "bg");
	EXPECT_EQ(zero.GetOrientation(), 0);
	const auto& own = TypeNamed<CDropDownMenuType>("Own");
	EXPECT_EQ(own.GetPosition(), (SPoint{5, 40}));
	EXPECT_EQ(own.GetOrientation(), 4);
	EXPECT_EQ(own.GetPriority(), 1.5f);
	EXPECT_EQ(TypeNamed<CDropDownMenuType>("A").GetHeading(), "");
}

// A position inside a layout is reached only through that layout, and the manager does not know it
// by name. One without coordinates is still found and lies at 0, 0.
TEST_F(GuiRecordTypesTest, LayoutsKeepTheirPositionsAndAFreePositionIsATypeOfItsOwn)
{
	LoadTypes("layout = { name = L positionType = { name = p1 position = { x = 3 y = 4 } } positionType = { name = bare } }\n"
			  "positionType = { name = Free position = { x = 9 y = 10 } }\n");
	const auto& layout = TypeNamed<CLayoutType>("L");
	ASSERT_NE(layout.FindPosition("p1"), nullptr);
	EXPECT_EQ(layout.FindPosition("p1")->GetPosition(), (SPoint{3, 4}));
	ASSERT_NE(layout.FindPosition("bare"), nullptr);
	EXPECT_EQ(layout.FindPosition("bare")->GetPosition(), (SPoint{0, 0}));
	EXPECT_EQ(m_Manager->FindType("p1"), nullptr);
	EXPECT_EQ(TypeNamed<CPositionType>("Free").GetPosition(), (SPoint{9, 10}));
}

// The last two cases show that an unknown word such as "middle" gives 2, the same as leaving the
// key out, so a misspelt format cannot be told from the default.
TEST_F(GuiRecordTypesTest, AnOverlappingBoxNumbersCentreZeroAndLeftTwo)
{
	struct
	{
		const char* keys;
		int format;
	} cases[] = {{"format = center", 0}, {"format = centre", 0}, {"format = right", 1}, {"", 2}, {"format = middle", 2}};
	for (const auto& c : cases)
	{
		LoadTypes(std::string("OverlappingElementsBoxType = { name = O ") + c.keys + " }\n");
		const auto& box = TypeNamed<COverlappingElementsBoxType>("O");
		EXPECT_EQ(box.GetFormat(), c.format) << c.keys;
		EXPECT_EQ(box.GetSpacing(), 1) << c.keys;
		EXPECT_EQ(box.GetOrientation(), 0) << c.keys;
		EXPECT_FALSE(box.IsFirstOnTop()) << c.keys;
	}
}

// Unlike the button and edit box types, this one does not cut to 16 bits: 70000 arrives whole.
TEST_F(GuiRecordTypesTest, AnOverlappingBoxTypeHandsItsBoxTheFullValuesAndTheScreen)
{
	LoadTypes("OverlappingElementsBoxType = { name = O position = { x = 70000 y = -5 } size = { x = 380 y = 40 } orientation = CENTER "
			  "format = right spacing = 7 first_on_top = yes }\n");
	auto& type = MutableTypeNamed<COverlappingElementsBoxType>("O");
	auto* box = dynamic_cast<COverlappingElementsBox*>(type.CreateControl(GUI_KIND_OVERLAPPING_BOX, nullptr, {420, 320}));
	ASSERT_NE(box, nullptr);
	m_Manager->Register(box);
	const SOverlappingBoxDefinition& definition = box->GetDefinition();
	EXPECT_EQ(box->GetType(), &type);
	EXPECT_EQ(definition.position, (SPoint{70000, -5}));
	EXPECT_EQ(definition.size, (SPoint{380, 40}));
	EXPECT_EQ(definition.orientation, 4);
	EXPECT_EQ(definition.format, COverlappingElementsBoxType::FORMAT_RIGHT);
	EXPECT_EQ(definition.spacing, 7);
	EXPECT_TRUE(definition.firstOnTop);
	// The area is the manager's screen size, not the 420 by 320 passed to CreateControl.
	EXPECT_EQ(box->GetArea(), m_Manager->GetScreenSize());
	EXPECT_EQ(type.CreateControl(GUI_KIND_EDITBOX, nullptr, {}), nullptr);
}

TEST_F(GuiRecordTypesTest, AThreeDButtonTakesWhatItLacksFromItsParentChain)
{
	LoadTypes("3dButtonType = { name = Base position = { x = 11 y = 12 } buttonMesh = m 3dposition = { 1 2 3 } }\n"
			  "3dButtonType = { name = Minus parent = Base position = { x = -1 y = 20 } }\n"
			  "3dButtonType = { name = Zero parent = Base position = { x = 0 y = 20 } tooltip = own }\n"
			  "3dButtonType = { name = Alone }\n");
	const auto& minus = TypeNamed<C3dButtonType>("Minus");
	// Here -1, not 0, marks the position as unset. Minus therefore takes 11, 12 from Base, while
	// Zero keeps its 0, 20. The drop-down, list box and scroll bar types treat 0 as unset, so the
	// rules must not be merged.
	EXPECT_EQ(minus.GetPosition(), (SPoint{11, 12}));
	// NOTOOLTIP appears only when a parent was named and the chain had no tooltip; Alone has no
	// parent and stays empty.
	EXPECT_EQ(minus.GetTooltip(), "NOTOOLTIP");
	EXPECT_EQ(minus.GetTooltipKey(), "Please add Text");
	const SButtonDefinition definition = minus.GetDefinition();
	EXPECT_EQ(definition.buttonMesh, "m");
	EXPECT_EQ(definition.tooltipText, "Text wanted");
	// The mesh is inherited but the 3D position is not: Base has z = 3 and Minus shows 0.
	EXPECT_EQ(definition.position3D.z, 0.0f);
	const auto& zero = TypeNamed<C3dButtonType>("Zero");
	EXPECT_EQ(zero.GetPosition(), (SPoint{0, 20}));
	EXPECT_EQ(zero.GetTooltip(), "own");
	EXPECT_EQ(TypeNamed<C3dButtonType>("Alone").GetTooltip(), "");
	EXPECT_EQ(TypeNamed<C3dButtonType>("Base").GetDefinition().position3D.y, 2.0f);
	C3DButton* button = MutableTypeNamed<C3dButtonType>("Zero").Create3DButton(nullptr);
	m_Manager->Register(button);
	EXPECT_EQ(button->GetPosition(), (SPoint{0, 20}));
}

// A window's multi-sprite buttons hang under the window as its other buttons do, so that they move with it.
TEST_F(GuiRecordTypesTest, AWindowsMultiSpriteButtonMovesWithTheWindow)
{
	LoadTypes("windowType = { name = W position = { x = 100 y = 100 } size = { x = 200 y = 100 }\n" +
		RecordButton("plain", "quadTextureSprite = GFX_probe_button position = { x = 10 y = 20 }") +
		"multiSpriteButtonType = { name = multi quadTextureSprite = GFX_probe_button position = { x = 10 y = 20 } } }\n");
	CFixedWindow* window = m_Manager->CreateWindow("W");
	ASSERT_NE(window, nullptr);
	const auto* plain = dynamic_cast<CGuiButton*>(window->Find(GUI_KIND_BUTTON, "plain"));
	const auto* multi = dynamic_cast<CMultiSpriteButton*>(window->Find(GUI_KIND_MULTISPRITE_BUTTON, "multi"));
	ASSERT_NE(plain, nullptr);
	ASSERT_NE(multi, nullptr);
	window->Show();
	// Both buttons were given the same offset in the window, so equal screen positions show that
	// they share the same parent placement.
	EXPECT_EQ(multi->GetScreenPosition(), plain->GetScreenPosition());
	window->SetPosition({150, 130});
	// Screen positions come from the world matrices, so these are brought up to date after the
	// move before anything is read. The plain button then lies at 150 + 10, 130 + 20, which is
	// 160, 150.
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	EXPECT_EQ(plain->GetScreenPosition(), (SPoint{160, 150}));
	EXPECT_EQ(multi->GetScreenPosition(), plain->GetScreenPosition());
}

// In this type left is 0 and center is 2, and an unknown word falls back to 0. The maximum width
// is cut to 16 bits, 70000 becoming 4464, while a negative y of -7 survives as it is.
TEST_F(GuiRecordTypesTest, AnInstantTextBoxTypeNumbersItsFormatsAndCutsItsLimits)
{
	struct
	{
		const char* word;
		int format;
	} cases[] = {{"left", 0}, {"right", 1}, {"center", 2}, {"centre", 2}, {"justified", 3}, {"middle", 0}};
	for (const auto& c : cases)
	{
		LoadTypes(std::string("instantTextBoxType = { name = I format = ") + c.word + " }\n");
		EXPECT_EQ(TypeNamed<CInstantTextBoxType>("I").GetDefinition().format, c.format) << c.word;
	}
	LoadTypes("instantTextBoxType = { name = I font = Arial12 textureFile = gfx/panel.tga position = { x = 5 y = -7 } format = right "
			  "borderSize = { x = 2 y = 3 } text = REC_OK maxWidth = 70000 maxHeight = 40 fixedsize = yes orientation = CENTER_DOWN "
			  "allwaystransparent = yes }\n"
			  "instantTextBoxType = { name = Blank text = \"\" }\n");
	const STextBoxDefinition definition = TypeNamed<CInstantTextBoxType>("I").GetDefinition();
	EXPECT_EQ(definition.name, "I");
	EXPECT_EQ(definition.font, "Arial12");
	// The record names a texture file, but this type does not hand it on, in contrast to the edit
	// box type.
	EXPECT_EQ(definition.textureFile, "");
	EXPECT_EQ(definition.position, (SPoint{5, -7}));
	EXPECT_EQ(definition.format, 1);
	EXPECT_EQ(definition.borderSize, (SPoint{2, 3}));
	EXPECT_EQ(definition.text, "Agreed");
	EXPECT_EQ(definition.maxWidth, 4464);
	EXPECT_EQ(definition.maxHeight, 40);
	EXPECT_TRUE(definition.fixedSize);
	EXPECT_EQ(definition.orientation, 6);
	EXPECT_TRUE(definition.alwaysTransparent);
	const STextBoxDefinition blank = TypeNamed<CInstantTextBoxType>("Blank").GetDefinition();
	EXPECT_EQ(blank.text, "");
	EXPECT_EQ(blank.format, 0);
	EXPECT_EQ(blank.orientation, 0);
	EXPECT_FALSE(blank.fixedSize);
}

namespace
{
	std::string RecordListBox(const std::string& name, const std::string& keys)
	{
		return "listBoxType = { name = \"" + name + "\" " + keys + " }\n";
	}
}

// What a list box type takes from its parent chain: size, position, background and border size, as the key test
// counts them; nothing else.
TEST_F(GuiRecordTypesTest, AListBoxTypeTakesItsAreaAndBackgroundFromItsParentChain)
{
	LoadTypes(RecordListBox("Base", "background = GFX_probe_mark position = { x = 4 y = 5 } size = { x = 200 y = 300 } "
									"borderSize = { x = 6 y = 6 } offset = { x = 3 y = 3 } scrollbarType = bar orientation = LOWER_RIGHT "
									"allwaystransparent = yes spacing = 7 priority = 2 horizontal = yes dropDown = d heading = h membername = m") +
		RecordListBox("Mid", "parent = Base size = { x = 0 y = 120 }") +
		RecordListBox("Child", "parent = Mid position = { x = 10 y = 20 } borderSize = { x = 0 y = 9 } step = 4") +
		RecordListBox("A", "parent = B") + RecordListBox("B", "parent = A background = GFX_probe_button") +
		RecordListBox("Lost", "parent = Nowhere size = { x = 1 y = 2 }"));
	const auto& child = TypeNamed<CListBoxType>("Child");
	const SListBoxDefinition definition = child.GetDefinition();
	EXPECT_EQ(definition.name, "Child");
	EXPECT_EQ(definition.position, (SPoint{10, 20}));
	// Mid wrote 0 by 120; the zero x makes the whole size unset, so the search goes on to Base and
	// finds 200 by 300. Child's border of 0 by 9 gives way to 6 by 6 in the same way.
	EXPECT_EQ(definition.size, (SPoint{200, 300}));
	EXPECT_EQ(definition.borderSize, (SPoint{6, 6}));
	EXPECT_EQ(definition.background, "GFX_probe_mark");
	// From here to the scrollbar type, values that Base sets must not reach Child, which shows the
	// defaults instead.
	EXPECT_EQ(definition.offset, (SPoint{0, 0}));
	EXPECT_EQ(definition.orientation, 0);
	EXPECT_FALSE(definition.allwaysTransparent);
	EXPECT_EQ(child.GetScrollbarType(), "");
	EXPECT_EQ(child.GetStep(), 4);
	const auto& base = TypeNamed<CListBoxType>("Base");
	EXPECT_EQ(base.GetDefinition().offset, (SPoint{3, 3}));
	EXPECT_EQ(base.GetDefinition().orientation, 3);
	EXPECT_TRUE(base.GetDefinition().allwaysTransparent);
	EXPECT_EQ(base.GetScrollbarType(), "bar");
	// Base wrote spacing = 7 and Child step = 4; both keys fill the one value that GetStep
	// returns.
	EXPECT_EQ(base.GetStep(), 7);
	EXPECT_EQ(base.GetPriority(), 2.0f);
	EXPECT_TRUE(base.IsHorizontal());
	EXPECT_EQ(TypeNamed<CListBoxType>("A").GetDefinition().background, "GFX_probe_button");
	// A parent that does not exist is logged by name, and the type keeps what it set itself.
	EXPECT_EQ(TypeNamed<CListBoxType>("Lost").GetDefinition().size, (SPoint{1, 2}));
	EXPECT_TRUE(Logged("\"Nowhere\""));
}

// A window builds its list boxes and instant text boxes from the resolved types; a list box whose scrollbar type is
// missing is logged and scrolls by nothing.
TEST_F(GuiRecordTypesTest, AWindowBuildsItsListBoxesAndInstantTextBoxes)
{
	// The scroll bar type "bar" stands outside the window, while the list box types are nested in
	// it, so the list box must find its bar among the top-level types. "rows" gets its size and
	// border only through its parent "rowsBase".
	LoadTypes(RecordScrollbar("bar", "leftButton = less rightButton = more slider = knob track = rail size = { x = 16 y = 100 } maxValue = 1 "
									 "stepSize = 1 " + RecordScrollbarParts("GFX_probe_button")) +
		"windowType = { name = W position = { x = 100 y = 100 } size = { x = 300 y = 200 }\n" +
		RecordListBox("rowsBase", "size = { x = 150 y = 70 } borderSize = { x = 4 y = 4 }") +
		RecordListBox("rows", "parent = rowsBase position = { x = 10 y = 20 } scrollbarType = bar offset = { x = 2 y = 0 }") +
		RecordListBox("plain", "size = { x = 50 y = 50 } scrollbarType = missing") +
		"instantTextBoxType = { name = label font = Arial12 text = REC_OK position = { x = -100 y = -20 } maxWidth = 90 "
		"format = justified orientation = LOWER_RIGHT } }\n");
	CFixedWindow* window = m_Manager->CreateWindow("W");
	ASSERT_NE(window, nullptr);
	auto* rows = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "rows"));
	auto* plain = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "plain"));
	auto* label = dynamic_cast<CInstantTextBox*>(window->Find(GUI_KIND_INSTANT_TEXTBOX, "label"));
	ASSERT_NE(rows, nullptr);
	ASSERT_NE(plain, nullptr);
	ASSERT_NE(label, nullptr);
	ASSERT_NE(rows->GetType(), nullptr);
	EXPECT_EQ(rows->GetType()->GetName(), "rows");
	EXPECT_EQ(rows->GetPosition(), (SPoint{10, 20}));
	ASSERT_NE(rows->GetScrollbar(), nullptr);
	// The bar stands to the right of the list's 150 pixels, a width that "rows" has only by
	// inheritance, so the size must be resolved before the bar is placed.
	EXPECT_EQ(rows->GetScrollbar()->GetPosition(), (SPoint{152, 0}));
	EXPECT_EQ(plain->GetScrollbar(), nullptr);
	EXPECT_TRUE(Logged("\"missing\""));
	EXPECT_EQ(label->GetText(), "Agreed");
	EXPECT_EQ(label->GetFontName(), "Arial12");
	EXPECT_EQ(label->GetMaxWidth(), 90);
	EXPECT_EQ(label->GetCreationPosition(), (SPoint{-100, -20}));
	EXPECT_EQ(label->GetTextObject().GetBoxHeight(), 200);
	// The label anchors in the window's area: its lower right corner, moved back by the position.
	window->Show();
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	// With the window at 100, 100 and 300 by 200 in size, the lower right corner is 400, 300, and
	// the label's -100, -20 brings it to 300, 280.
	EXPECT_EQ(label->GetScreenPosition(), (SPoint{100 + 300 - 100, 100 + 200 - 20}));
}
