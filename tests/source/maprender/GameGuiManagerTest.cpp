// The game's GUI manager: dialog types read from ".gui" files make dialog windows by name.
#include <gtest/gtest.h>

#include "GuiText.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiStartUp.h"
#include "gui/WindowType.h"
#include "maprender/GameGuiManager.h"
#include "script/GraphicsSettings.h"

#include <memory>

namespace
{
// A dialog type as the dialogs' own will be: a window type whose window is the dialog's.
class CTestDialogType : public CWindowType, public CDialogWindowSource
{
public:
	using CWindowType::CWindowType;
	// Has the plain function form that SetDialogTypeMaker takes, so the manager can make this type
	// without knowing its class.
	static CGuiType* Make(CGuiManager& manager) { return new CTestDialogType(manager); }
	CFixedWindow* CreateDialogWindow(CGraphics&, CGameGuiManager& manager, CScene* parent) override
	{
		return CreateWindow(parent, manager.GetScreenSize());
	}
};

// Sets up a manager over a recording render system, with one dialog type and one ordinary window
// type read from text.
class GameGuiManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SetRenderSystem(new CRecordingRenderSystem());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(1024, 768);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		// The maker is set through a static function, before the text is read, so that
		// orvdialogtype makes a CTestDialogType.
		CGameGuiManager::SetDialogTypeMaker(CTestDialogType::Make);
		m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
		const std::string text = "guitypes = { orvdialogtype = { name = \"test_dialog\" size = { x = 200 y = 100 } } windowType = { name = \"plain\" } }";
		ReadGuiText(*m_Manager, text, "dialogs.gui");
		m_Manager->ResolveTypes();
	}

	// Takes things down in reverse order: the manager refers to the graphics object, which needs
	// the render system. The maker is cleared because it is not tied to one manager and would
	// otherwise outlast the test.
	void TearDown() override
	{
		m_Manager.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		m_Graphics.reset();
		DestroyRenderSystem();
	}

	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	std::unique_ptr<CGameGuiManager> m_Manager;
};

TEST_F(GameGuiManagerTest, ADialogTypeMakesItsWindowKeptWithTheManagersObjects)
{
	ASSERT_NE(dynamic_cast<CTestDialogType*>(m_Manager->FindType("test_dialog")), nullptr);
	CFixedWindow* window = m_Manager->CreateDialogWindow("test_dialog", nullptr);
	ASSERT_NE(window, nullptr);
	// The new window is the last entry in the manager's object list.
	EXPECT_EQ(m_Manager->GetObjects().back(), window);
}

TEST_F(GameGuiManagerTest, OnlyDialogTypesMakeDialogWindows)
{
	// The count taken first shows that a refused request adds no object, whether the name belongs
	// to an ordinary window type or to no type.
	const std::size_t before = m_Manager->GetObjects().size();
	EXPECT_EQ(m_Manager->CreateDialogWindow("plain", nullptr), nullptr);
	EXPECT_EQ(m_Manager->CreateDialogWindow("missing", nullptr), nullptr);
	EXPECT_EQ(m_Manager->GetObjects().size(), before);
}
}
