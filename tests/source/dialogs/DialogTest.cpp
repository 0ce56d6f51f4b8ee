// The dialog base: a dialog leaves the popup list the frame it stops being active, and its window shows and raises
// the stars of its shields only when asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../application/MountedFolder.h"
#include "GuiText.h"
#include "TestFonts.h"
#include "application/Idler.h"
#include "country/CountryTag.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/ViewContext.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderObject.h"
#include "gui/GuiControl.h"
#include "gui/GuiStartUp.h"
#include "gui/WindowRoot.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "script/GraphicsSettings.h"

namespace
{
// Builds dialogs over one small window definition and checks their validity, stars, drawing order
// and window replacement without a real screen. The fixture sets up graphics, then the GUI
// manager, then the view context, and each later object uses the earlier ones. A dialog gets its
// window through the context and stays the test's own until it is moved into the popup list.
// Windows outlive their dialogs for a while: they are marked for release, so a raw window pointer
// can still be asked about that afterwards.
const char* const STAR_DIALOG = R"(guitypes = {
	orvdialogtype = {
		name = "StarDialog"
		position = { x = 100 y = 100 }
		size = { x = 300 y = 160 }
		textBoxType = { name = "Title" position = { x = 20 y = 16 } font = "Arial12" maxWidth = 260 maxHeight = 20 }
		textBoxType = { name = "Description" position = { x = 20 y = 50 } font = "Arial12" maxWidth = 260 maxHeight = 40 }
		guiButtonType = { name = "AgreeButton" position = { x = 70 y = 116 } quadTextureSprite = "GFX_button_strip" }
		guiButtonType = { name = "DeclineButton" position = { x = 166 y = 116 } quadTextureSprite = "GFX_button_strip" }
		iconType = { name = "LeftStar" spriteType = "GFX_dialog_star" position = { x = 10 y = 44 } }
		iconType = { name = "RightStar" spriteType = "GFX_dialog_star" position = { x = 274 y = 44 } }
		shieldtype = { name = "LeftShield" spriteType = "GFX_province_shield" position = { x = 12 y = 10 } }
		shieldtype = { name = "RightShield" spriteType = "GFX_province_shield" position = { x = 256 y = 10 } }
	}
})";

// A dialog whose validity the test sets, counting how often it is asked.
class CTestDialog : public CDialog
{
public:
	// The counter belongs to the test and must outlive the dialog; being held by reference, it can
	// still be read once the popup list has destroyed the dialog.
	CTestDialog(CViewContext& context, bool valid, int& asked) : CDialog(context, "StarDialog"), m_Valid(valid), m_Asked(asked) {}
	bool IsValid() const override
	{
		// Counting works in a const method because the member is a reference: the int it refers to
		// is not const.
		++m_Asked;
		return m_Valid;
	}

private:
	bool m_Valid;
	int& m_Asked;
};

class DialogTest : public ::testing::Test
{
protected:
	// The order matters: render system and font engine come before the graphics, sprite types
	// before the windows that name them, and the context last.
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		for (const char* file : {"interface/core.gfx", "interface/provinceview.gfx"})
			ASSERT_TRUE(m_Graphics->ReadGfxFile(file)) << file;
		m_Graphics->LoadAllTypes();
		// Installed before the definitions are read, since the text holds a dialog window block;
		// TearDown clears the maker again because it is static and would carry over to other
		// tests.
		CDialogWindowType::Install();
		m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
		const std::string text = STAR_DIALOG;
		ReadGuiText(*m_Manager, text, "dialogs.gui");
		m_Manager->ResolveTypes();
		m_Context = std::make_unique<CViewContext>(m_Idler, *m_Manager);
	}

	// Takes things down in the reverse order of SetUp, so that nothing outlives what it was built
	// on: context, manager, graphics, then fonts and render system.
	void TearDown() override
	{
		m_Context.reset();
		m_Manager.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
	}

	// The place of the node among its parent's children, drawn in that order.
	static int DrawOrder(const CRenderObject* node)
	{
		// Counts the siblings in front of the node, so a third child gives 2. The walk has no
		// other end than the node itself, which therefore must have a parent.
		int order = 0;
		for (const CRenderObject* sibling = node->GetParent()->GetFirstChild(); sibling != node; sibling = sibling->GetNext())
			++order;
		return order;
	}

	// The element must be a CGuiControl, as the cast's result is used unchecked.
	static int DrawOrder(const CGuiObject* element) { return DrawOrder(dynamic_cast<const CGuiControl*>(element)->GetSpriteObject()); }

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CIdler m_Idler;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGameGuiManager> m_Manager;
	std::unique_ptr<CViewContext> m_Context;
	const CCountryTag m_France{"FRA", 1};
};
}

TEST_F(DialogTest, ADialogInvalidAtOnceLeavesThePopupListThatFrame)
{
	int asked = 0;
	auto dialog = std::make_unique<CTestDialog>(*m_Context, false, asked);
	// Taken before the dialog is moved away, because the sweep destroys the dialog while the
	// window is still needed for the last check.
	CDialogWindow* window = dialog->GetWindow();
	ASSERT_NE(window, nullptr);
	EXPECT_TRUE(window->IsVisible()) << "a dialog shows its window at once";
	m_Context->AddPopup(std::move(dialog));
	m_Context->SweepPopups();
	EXPECT_TRUE(m_Context->GetPopups().empty());
	// One question in total: neither building the dialog nor adding it to the list asks, only the
	// sweep does.
	EXPECT_EQ(asked, 1);
	EXPECT_TRUE(window->IsReleasePending()) << "the window goes to the GUI manager";
}

TEST_F(DialogTest, AFinishedDialogIsStillAskedForItsValidity)
{
	int asked = 0;
	CTestDialog dialog(*m_Context, true, asked);
	EXPECT_TRUE(dialog.IsActive());
	dialog.OnDecline();
	EXPECT_FALSE(dialog.IsActive());
	// Both IsActive calls reach IsValid, the second although the dialog was already declined;
	// testing the finished state first and stopping there would leave the count at 1.
	EXPECT_EQ(asked, 2);
}

TEST_F(DialogTest, StarsShowOnlyWhenAskedAndStayShown)
{
	int asked = 0;
	CTestDialog dialog(*m_Context, true, asked);
	CDialogWindow& window = *dialog.GetWindow();
	ASSERT_NE(window.FindShield("LeftShield"), nullptr);
	ASSERT_NE(window.FindStar("LeftStar"), nullptr);
	EXPECT_FALSE(window.FindStar("LeftStar")->IsVisible()) << "a star is hidden by the first show";
	dialog.SetLeftShield(m_France);
	EXPECT_FALSE(window.FindStar("LeftStar")->IsVisible()) << "the dialog's shield setter never shows the star";
	// The second argument asks for the star, which the dialog's own setter above does not do.
	window.SetLeftShield(m_France, true);
	EXPECT_TRUE(window.FindStar("LeftStar")->IsVisible());
	// Hiding and showing again proves that the hiding of stars belongs to the first show; repeated
	// on each show, it would lose the left star here.
	window.Hide();
	window.Show();
	EXPECT_TRUE(window.FindStar("LeftStar")->IsVisible());
	EXPECT_FALSE(window.FindStar("RightStar")->IsVisible());
	EXPECT_TRUE(window.FindShield("RightShield")->IsVisible());
}

TEST_F(DialogTest, RaisingADialogKeepsItsStarsAboveItsShields)
{
	int asked = 0;
	CTestDialog dialog(*m_Context, true, asked);
	CDialogWindow& window = *dialog.GetWindow();
	window.SetLeftShield(m_France, true);
	window.SetRightShield(m_France, true);
	// The shields drawn over everything first: raising the dialog puts the stars back above them.
	window.RaiseChild("RightShield");
	window.RaiseChild("LeftShield");
	// Confirms the starting order is really the wrong one, so the checks after BringToFront can't
	// pass by accident.
	ASSERT_GT(DrawOrder(window.FindShield("LeftShield")), DrawOrder(window.FindStar("LeftStar")));
	dialog.BringToFront();
	const int leftShield = DrawOrder(window.FindShield("LeftShield"));
	const int rightShield = DrawOrder(window.FindShield("RightShield"));
	const int rightStar = DrawOrder(window.FindStar("RightStar"));
	const int leftStar = DrawOrder(window.FindStar("LeftStar"));
	// The three comparisons fix the whole order from back to front: left shield, right shield,
	// right star, left star.
	EXPECT_LT(leftShield, rightShield);
	EXPECT_LT(rightShield, rightStar);
	EXPECT_LT(rightStar, leftStar);
}

TEST_F(DialogTest, AWindowIsReplacedOnlyByOneThatWasMade)
{
	int asked = 0;
	CTestDialog dialog(*m_Context, true, asked);
	CDialogWindow* old = dialog.GetWindow();
	ASSERT_NE(old, nullptr);
	// An unknown window type makes the call fail and leaves the present window in place, not
	// marked for release.
	EXPECT_FALSE(dialog.ReplaceWindow("NoSuchDialog"));
	EXPECT_EQ(dialog.GetWindow(), old);
	EXPECT_FALSE(old->IsReleasePending());
	EXPECT_TRUE(dialog.ReplaceWindow("StarDialog"));
	EXPECT_NE(dialog.GetWindow(), nullptr);
	EXPECT_TRUE(dialog.GetWindow()->IsVisible());
	// The old pointer may still be used here, as the replaced window is only waiting for its
	// release.
	EXPECT_TRUE(old->IsReleasePending());
}
