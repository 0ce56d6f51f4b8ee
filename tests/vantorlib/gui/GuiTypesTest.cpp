/*
 * Feeds short GUI scripts to the manager and checks the types it holds afterwards: what they take
 * from a parent, how they are found by name, which children a window lists, and which log lines
 * bad input leaves. A test passes its script to LoadGui, or reads several sources with ReadGui and
 * then calls ResolveTypes once, looks a type up by name and casts it to the class it expects. The
 * two parent tests put a new manager in place for each case, so that types of one case cannot
 * serve as parents in the next. Several lookups use another letter case than the script on
 * purpose, since names match in any case.
 */
#include <gtest/gtest.h>

#include <string>

#include "GuiFixture.h"
#include "gui/IconType.h"
#include "gui/LayoutType.h"
#include "gui/PositionType.h"
#include "gui/ThreeDGuiType.h"
#include "gui/WindowType.h"

using GuiTypesTest = CGuiFixture;

namespace
{
	// Null both when no type has the name and when the type found is of another class, so one
	// ASSERT_NE in the caller covers both.
	const CWindowType* WindowTypeOf(const CGuiManager& manager, const std::string& name)
	{
		return dynamic_cast<const CWindowType*>(manager.FindType(name));
	}

	// The keys go in as they stand, after the name: WindowOf("Middle", "parent = Base") gives
	// windowType = { name = "Middle" parent = Base } on a line of its own.
	std::string WindowOf(const std::string& name, const std::string& keys)
	{
		return "windowType = { name = \"" + name + "\" " + keys + " }\n";
	}
}

// What a window type ends with, read with its parent "Base" (position (30, 40), size (200, 100), background "BaseBg").
TEST_F(GuiTypesTest, AWindowTypeTakesWhatItLeavesUnsetFromItsParent)
{
	// A position or size with a zero in either coordinate counts as unset as a whole: with a
	// parent, (0, 120) becomes (30, 40) and the 120 is lost, and a size of (300, 0) becomes (200,
	// 100). Without a parent there is nothing to take, so the last case keeps (0, 120). "Middle"
	// sets nothing itself, so its case shows that values come down through two levels.
	struct
	{
		const char* keys;
		SPoint position;
		SPoint size;
		const char* background;
	} cases[] = {
		{"parent = Base position = { x = 0 y = 120 }", {30, 40}, {200, 100}, "BaseBg"},
		{"parent = Base position = { x = 5 y = 6 } size = { x = 7 y = 8 }", {5, 6}, {7, 8}, "BaseBg"},
		{"parent = Base size = { x = 300 y = 0 } background = Own", {30, 40}, {200, 100}, "Own"},
		{"parent = Middle", {30, 40}, {200, 100}, "BaseBg"},
		{"position = { x = 0 y = 120 }", {0, 120}, {0, 0}, ""},
	};
	for (const auto& c : cases)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		// The text around the case stays the same; "Middle" is read in each case but matters only
		// where the probe names it as parent.
		LoadGui("guitypes = {\n" + WindowOf("Base", "position = { x = 30 y = 40 } size = { x = 200 y = 100 } background = BaseBg") +
				WindowOf("Middle", "parent = Base") + WindowOf("Probe", c.keys) + "}\n");
		const CWindowType* probe = WindowTypeOf(*m_Manager, "Probe");
		ASSERT_NE(probe, nullptr) << c.keys;
		EXPECT_EQ(probe->GetPosition(), c.position) << c.keys;
		EXPECT_EQ(probe->GetSize(), c.size) << c.keys;
		EXPECT_EQ(probe->GetBackground(), c.background) << c.keys;
	}
}

// A parent chain that names a missing type or comes round again ends with the type's own values and one log line.
TEST_F(GuiTypesTest, ABrokenParentChainKeepsTheOwnValuesAndIsLoggedOnce)
{
	// In the loop case the probe is not part of the loop itself: it leads to A, which goes to B
	// and back to A. A check that only looked for the probe's own name would go round without end
	// there. A and B are also declared after the probe, so a parent need not come before its
	// child.
	struct
	{
		const char* what;
		std::string types;
	} cases[] = {
		{"itself", WindowOf("Probe", "parent = Probe position = { x = 1 y = 2 }")},
		{"missing", WindowOf("Probe", "parent = Nowhere position = { x = 1 y = 2 }")},
		{"loop", WindowOf("Probe", "parent = A position = { x = 1 y = 2 }") + WindowOf("A", "parent = B") + WindowOf("B", "parent = A")},
	};
	for (const auto& c : cases)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		// Made before the script is read, and anew for each case, so the count below starts from
		// nothing.
		CCapturedLog log;
		LoadGui("guitypes = {\n" + c.types + "}\n");
		const CWindowType* probe = WindowTypeOf(*m_Manager, "Probe");
		ASSERT_NE(probe, nullptr) << c.what;
		// The inner parentheses are needed: the preprocessor would take the comma within the
		// braces as one between macro arguments.
		EXPECT_EQ(probe->GetPosition(), (SPoint{1, 2})) << c.what;
		EXPECT_EQ(probe->GetSize(), (SPoint{0, 0})) << c.what;
		// Only lines that name the probe are counted, as A and B have broken chains too and may be
		// logged for themselves. Each comparison adds 0 or 1.
		size_t probeLines = 0;
		for (const std::string& line : log.On(LOG_VANTOR_ERROR))
			probeLines += line.find("window type Probe (test.gui)") != std::string::npos;
		EXPECT_EQ(probeLines, 1u) << c.what;
	}
}

// "Shared" and "shared" are one name to the manager, so the second source replaces the type of the
// first, and "SHARED" finds it. The types are resolved once, after both sources are read.
TEST_F(GuiTypesTest, TheTypeReadLastWins)
{
	ReadGui("guitypes = { windowType = { name = \"Shared\" size = { x = 1 y = 1 } } }", "first.gui");
	ReadGui("guitypes = { windowType = { name = \"shared\" size = { x = 2 y = 2 } } }", "second.gui");
	m_Manager->ResolveTypes();
	const CWindowType* shared = WindowTypeOf(*m_Manager, "SHARED");
	ASSERT_NE(shared, nullptr);
	EXPECT_EQ(shared->GetSize(), (SPoint{2, 2}));
	EXPECT_EQ(shared->GetSourceFile(), "second.gui");
}

// The background's button is a nested type like the others, but the window lists it among no children.
TEST_F(GuiTypesTest, TheBackgroundButtonIsInNoChildList)
{
	// "Bg" is declared before the background key that names it, so when the button is read nothing
	// yet marks it as the background.
	LoadGui(R"(guitypes = {
		windowType = {
			name = "Panel"
			guiButtonType = { name = "Bg" }
			background = "Bg"
			guiButtonType = { name = "Ok" }
			multiSpriteButtonType = { name = "Flag" }
			threeDguiType = { name = "View" size = { x = 10 y = 20 } orientation = LOWER_LEFT }
			windowType = { name = "Inner" }
		}
	})");
	const CWindowType* panel = WindowTypeOf(*m_Manager, "Panel");
	ASSERT_NE(panel, nullptr);
	EXPECT_NE(panel->FindNestedType("bg"), nullptr);
	EXPECT_EQ(panel->GetChildNames(GUI_KIND_BUTTON), (std::vector<std::string>{"Ok"}));
	EXPECT_EQ(panel->GetChildNames(GUI_KIND_MULTISPRITE_BUTTON), (std::vector<std::string>{"Flag"}));
	std::vector<std::string> declared;
	// The declaration order leaves out "Flag" as well as "Bg": the multi-sprite button is listed
	// under its own kind only. A caller that needs all children cannot rely on this list alone.
	for (const CWindowType::SDeclaredChild& child : panel->GetDeclarationOrder())
		declared.push_back(child.name);
	EXPECT_EQ(declared, (std::vector<std::string>{"Ok", "View", "Inner"}));
	const auto* view = dynamic_cast<const CThreeDGuiType*>(panel->FindNestedType("View"));
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->GetSize(), (SPoint{10, 20}));
	EXPECT_EQ(view->GetOrientation(), "LOWER_LEFT");
}

// The later of "position" and "3dposition" decides whether an icon is 2D.
TEST_F(GuiTypesTest, AnIconIs2DOr3DByItsLastPosition)
{
	// Both icons set both positions, in opposite order, so only the order can tell them apart.
	LoadGui(R"(guitypes = {
		iconType = { name = "Flat" 3dposition = { 1.0 2.0 3.0 } position = { x = 4 y = 5 } frame = 3 }
		iconType = { name = "Deep" position = { x = 4 y = 5 } 3dposition = { 1.0 2.0 3.0 } spriteType = "GFX_probe" }
	})");
	const auto* flat = dynamic_cast<const CIconType*>(m_Manager->FindType("Flat"));
	const auto* deep = dynamic_cast<const CIconType*>(m_Manager->FindType("Deep"));
	ASSERT_TRUE(flat != nullptr && deep != nullptr);
	EXPECT_TRUE(flat->IsIcon());
	EXPECT_TRUE(flat->Is2D());
	EXPECT_EQ(flat->GetPosition2D(), (SPoint{4, 5}));
	EXPECT_EQ(flat->GetFrame(), 3);
	EXPECT_FALSE(deep->Is2D());
	// The third number of the block, z. 3.0 has an exact float value, so a plain comparison will
	// do.
	EXPECT_EQ(deep->GetPosition3D()[2], 3.0f);
	EXPECT_EQ(deep->GetSpriteName(), "GFX_probe");
}

// A keyword without a type class is logged once and skipped whole, nested blocks and all; reading goes on after it.
// A type of the format whose control is missing goes to the graphics log, an unknown keyword is an error, and so is a
// key a type does not know, which is skipped with its block.
TEST_F(GuiTypesTest, AKeywordWithoutClassIsSkippedWholeAndLoggedOnce)
{
	LoadGui(R"(guitypes = {
		checkboxType = { name = "Menu" windowType = { name = "Hidden" } }
		checkboxType = { name = "Menu2" }
		fancyWidgetType = { name = "Fancy" }
		fancyWidgetType = { name = "Fancy2" }
		windowType = { name = "After" size = { x = 3 y = 4 } unknownKey = { a = b } dontRender = yes }
		layout = { name = "Places" positionType = { name = "Corner" position = { x = 9 y = 8 } } }
	})");
	EXPECT_EQ(m_Manager->FindType("Menu"), nullptr);
	// windowType does have a class, so "Hidden" would turn up if the reader dropped only the outer
	// keyword and went on inside its block.
	EXPECT_EQ(m_Manager->FindType("Hidden"), nullptr);
	const CWindowType* after = WindowTypeOf(*m_Manager, "After");
	ASSERT_NE(after, nullptr);
	EXPECT_EQ(after->GetSize(), (SPoint{3, 4}));
	EXPECT_EQ(m_Manager->FindType("Fancy"), nullptr);
	const auto countLines = [this](uint32_t channel, const std::string& text) {
		size_t count = 0;
		for (const std::string& line : m_Log.On(channel))
			count += line.find(text) != std::string::npos;
		return count;
	};
	EXPECT_EQ(countLines(LOG_GRAPHICS, "The program has no class for the GUI type \"checkboxType\" (test.gui line 2)"), 1u);
	EXPECT_EQ(countLines(LOG_VANTOR_ERROR, "Unknown GUI type keyword \"fancyWidgetType\" (test.gui line 4)"), 1u);
	EXPECT_EQ(countLines(LOG_VANTOR_ERROR, "checkboxType"), 0u);
	EXPECT_EQ(countLines(LOG_VANTOR_ERROR, "Bad gui scripted in: test.gui line: 6 (unknownKey)"), 1u);
	// One such line in all: neither the "a = b" within the skipped block nor the dontRender after
	// it is reported.
	EXPECT_EQ(countLines(LOG_VANTOR_ERROR, "Bad gui scripted"), 1u);
	// The position type is asked of its layout, not of the manager, and again in any letter case.
	const auto* layout = dynamic_cast<const CLayoutType*>(m_Manager->FindType("places"));
	ASSERT_NE(layout, nullptr);
	ASSERT_NE(layout->FindPosition("CORNER"), nullptr);
	EXPECT_EQ(layout->FindPosition("corner")->GetPosition(), (SPoint{9, 8}));
}

// fullScreen overrides a size the type sets itself: (5, 5) gives way to the screen's (1024, 768).
TEST_F(GuiTypesTest, AFullScreenWindowTakesTheScreenSize)
{
	LoadGui(R"(guitypes = { windowType = { name = "Whole" fullScreen = yes size = { x = 5 y = 5 } } })");
	EXPECT_EQ(WindowTypeOf(*m_Manager, "Whole")->GetSize(), (SPoint{1024, 768}));
}
