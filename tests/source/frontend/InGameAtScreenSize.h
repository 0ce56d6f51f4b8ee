// A game started at one of the layout check's screen sizes, with the packaged fonts, the war views and the in-game
// settings installed (the dialogs' window types among them), two frames drawn.
#pragma once

#include "../application/InGameFixture.h"
#include "../application/LayoutCheck.h"

#include "TestFonts.h"
#include "application/InGameSettingsMenu.h"
#include "application/InGameTutorial.h"
#include "application/InGameViews.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "graphics/FontEngine.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "warviews/InGameWarViews.h"

#include <string>

class InGameAtScreenSize : public InGameIdlerTest, public ::testing::WithParamInterface<SLayoutScreen>
{
protected:
	void SetUp() override
	{
		SetFontEngine(NewTestFontEngine());
		m_ScreenWidth = GetParam().width;
		m_ScreenHeight = GetParam().height;
		// The dialogs' window types are read as such only when their maker is in place before the interface files.
		CDialogWindowType::Install();
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		CInGameWarViews::Install();
		CInGameSettingsMenuWindow::Install();
		if (m_WithMap)
			StartWithMap();
		else
			Start();
		Frames(2);
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		CInGameSettingsMenu::SetMaker(nullptr);
		CInGameTutorial::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
		SetFontEngine(nullptr);
	}

	// The game is shown on the sample world's map, with the icons over it.
	bool m_WithMap = false;

	// The shown control of that kind and name.
	template <class T>
	T* Shown(const std::string& name) const
	{
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (auto* control = dynamic_cast<T*>(object); control != nullptr && control->IsVisible() && control->GetTypeName() == name)
				return control;
		return nullptr;
	}
};
