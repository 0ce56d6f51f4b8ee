/*
 * Draws the overlay and the screenshot notice straight through fonts of the graphics object,
 * without GUI elements of their own. Draw checks the switch, has BuildText put the text together
 * and draws it in a fixed box, while DrawScreenshotNotice lives on a frame counter shared by the
 * whole program. Both set the world transform before drawing and do not put the former one back.
 */
#include "dialogs/DebugInfoOverlay.h"

#include "core/StringUtils.h"
#include "core/Matrix.h"
#include "graphics/Font.h"
#include "graphics/GfxType.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderObject.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "maprender/GameGraphics.h"
#include "rules/Localise.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

namespace
{
const char* const OVERLAY_RULE = "--------------------------------------------------\n";
// Where the overlay's text box lies on the screen.
const int OVERLAY_X = 624;
const int OVERLAY_Y = 200;
const int OVERLAY_WIDTH = 400;
const int OVERLAY_HEIGHT = 150;

// The notice's line, centred across the top of the screen.
const int NOTICE_Y = 72;
const int NOTICE_HEIGHT = 40;

int g_NoticeFrames = 0;

// The texts lie at the depth given in front of the screen camera.
void SetOverlayTransform(CGraphics& graphics, float depth)
{
	// Row 3 holds the translation, so the result is the identity moved along the depth axis alone.
	// Without it the text would be drawn under whatever world transform was set last.
	SMatrix world;
	SetIdentity(world);
	world.m[3][2] = depth;
	graphics.GetDevice()->SetTransform(TRANSFORM_WORLD, world);
}
}

bool CDebugInfoOverlay::IsSwitchedOn()
{
	return CSettings::GetInstance()->GetMapRenderingOptions().IsRenderFlagSet(RENDER_INFO);
}

std::string CDebugInfoOverlay::BuildText(int gfxObjects, int guiObjects, const CGuiObject* hovered)
{
	std::string text = std::string("                    DEBUG INFO\n") + OVERLAY_RULE;
	text += "  GFX Objects: " + IntToString(gfxObjects) + "\n";
	text += "  GUI Objects: " + IntToString(guiObjects) + "\n";
	if (hovered != nullptr)
		text += "  GUI Object under mouse: " + hovered->GetTypeName() + "\n      scope: " + hovered->GetScope() + "\n";
	return text + OVERLAY_RULE;
}

std::string CDebugInfoOverlay::Draw(CGraphics& graphics, const CGuiManager* gui, const CGuiObject* hovered)
{
	if (!IsSwitchedOn())
		return std::string();
	// The pointer is only compared here, not followed: an element that the interface no longer
	// reports may be gone, so BuildText then gets null and leaves its lines out.
	const bool stillHovered = hovered != nullptr && gui != nullptr && gui->GetHoverTarget() == hovered;
	const std::string text = BuildText(CRenderObject::GetLiveCount(), CGuiObject::GetInstanceCount(), stillHovered ? hovered : nullptr);
	// Without such a font or a device nothing is drawn, yet the caller still gets the text.
	auto* font = dynamic_cast<CFont*>(graphics.GetFont(OVERLAY_FONT));
	if (font == nullptr || graphics.GetDevice() == nullptr)
		return text;
	SetOverlayTransform(graphics, 0.0f);
	STextPair size{};
	font->Draw(text, 0, 0, OVERLAY_X, OVERLAY_Y, OVERLAY_WIDTH, OVERLAY_HEIGHT, 0, 0, size);
	return text;
}

void CDebugInfoOverlay::DrawScreenshotNotice(CGraphics& graphics, bool screenshotTaken)
{
	if (screenshotTaken)
		g_NoticeFrames = NOTICE_FRAMES;
	if (g_NoticeFrames <= 0)
		return;
	// The frame is used up before the font is looked for, so the notice runs out even when it
	// cannot be drawn. A screenshot sets 15, the same call leaves 14 and draws, the fifteenth call
	// leaves 0 and still draws, and the sixteenth returns above.
	--g_NoticeFrames;
	auto* font = dynamic_cast<CFont*>(graphics.GetFont(CGameGraphics::LOADING_FONT));
	if (font == nullptr || graphics.GetDevice() == nullptr)
		return;
	// Where the loading screen's status line lies, in front of the interface.
	SetOverlayTransform(graphics, -1.0f);
	STextPair size{};
	font->Draw(Localise("SCREENSHOT_TAKEN"), 2, 0, 0, NOTICE_Y, graphics.GetScreenWidth(), NOTICE_HEIGHT, 0, 0, size);
}

int CDebugInfoOverlay::GetNoticeFrames()
{
	return g_NoticeFrames;
}
