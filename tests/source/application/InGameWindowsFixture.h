// The sample interface of the in-game screen on the headless OpenGL screen: the top bar's, the messages' and the game
// menu's types and art besides the fixture's own, drawn on demand. Skipped where there is no OpenGL.
#pragma once

#include "InterfaceScreenFixture.h"

class CInGameWindowsFixture : public CInterfaceScreenFixture
{
protected:
	void SetUp() override
	{
		CInterfaceScreenFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		for (const char* file : {"interface/provinceview.gfx", "interface/topbar.gfx"})
			ASSERT_TRUE(m_Graphics->ReadGfxFile(file));
		m_Graphics->LoadAllTypes();
		for (const char* file : {"interface/scrollbars.gui", "interface/topbar.gui", "interface/messages.gui", "interface/menubar.gui",
				 "interface/gamemenu.gui", "interface/diplomacydialogs.gui", "interface/infodialog.gui"})
			ASSERT_TRUE(m_Manager->ReadFile(file));
		m_Manager->ResolveTypes();
	}

	CPixelImage Draw()
	{
		m_Graphics->BeginScene(true);
		m_Graphics->RenderInterface(false);
		m_Graphics->RenderTopLayer(false);
		m_Graphics->EndScene();
		return ReadBackTarget(Device());
	}
};
