// The game's graphics object: the engine's, with the game's gfx types, the flag atlas and the loading screen.
//
// The application makes it in place of the engine's graphics object and keeps it for the whole run. The loading
// screen shows a picture of "gfx/loadingscreens" across the screen with the status of the load step over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "maprender/FlagTextSource.h"
#include "maprender/FlagTextureMap.h"

class CFont;

class CGameGraphics : public CGraphics
{
public:
	static constexpr int FLAG_CELL_SIZE = 64;
	static constexpr const char* LOADING_SCREEN_FOLDER = "gfx/loadingscreens";
	static constexpr const char* LOADING_FONT = "Loading_Font";
	// The loading screen's picture spans this many units across, whatever the screen's width.
	static constexpr int LOADING_SCREEN_WIDTH = 1024;
	static constexpr int LOADING_SCREEN_MAX_HEIGHT = 768;

	// Becomes the object GetGameGraphics answers and loads the first loading-screen picture.
	CGameGraphics(CRenderWindow* window, CGraphicsSettings& settings);
	~CGameGraphics() override;

	// The game's gfx types ("bitmapfont", "provinceType", "flagType", "projectionType", "maskedShieldType",
	// "unitstatsBillboardType"); every other keyword goes to the engine's factory.
	CPersistent* Create(CScriptReader& reader, int keyword) override;
	// The unit status squares the scene's objects queued, after the scene's own.
	void RenderExtraObjects() override;
	// Draws the queued unit status squares once and empties their queue.
	void DrawUnitStatusBillboards();

	// Builds the flag atlas of the country database's countries, or loads it from its cache, and registers it
	// with the texture manager as "flagmap". The status keys go to ShowLoadingStatus.
	void LoadFlags();
	CFlagTextureMap& GetFlagMap() { return m_FlagMap; }

	// Chooses the loading-screen picture: the first one listed, or when picking at random and there are
	// several, one of the others. An empty folder keeps the picture shown.
	void LoadLoadingScreen(bool pickAtRandom);
	// One frame of the loading screen: the picture with the interface over it, presented; the load screen's window
	// in the interface shows the status line, so the text is not drawn. Without the picture only the text is drawn,
	// centred, into the frame under way.
	void DrawLoadingScreen(const std::string& text, bool drawImage, bool pickNewImage);
	// Where the status keys of the graphics object's own load steps go (the load screen's status line); without
	// one the key is logged and the picture alone is drawn.
	void SetLoadStatusFunction(std::function<void(const std::string& key)> status) { m_LoadStatus = std::move(status); }
	void ShowLoadingStatus(const std::string& key);
	// The loading tip picked for the next load screen; empty when none was.
	void SetLoadingText(const std::string& text) { m_LoadingText = text; }
	const std::string& GetLoadingText() const { return m_LoadingText; }
	// Lets the picture go unless it is to be kept.
	void ReleaseLoadingScreen(bool keep);
	// The interface layer drawn over what the back buffer holds, then presented.
	void PresentInterface();
	// The loading picture over the whole screen, into the frame under way.
	void DrawLoadingPicture();

	const std::vector<std::string>& GetLoadingScreens() const { return m_LoadingScreens; }
	// The file name of the picture shown, empty when none is.
	const std::string& GetLoadingScreenName() const { return m_LoadingScreenName; }
	CBaseTexture* GetLoadingScreenTexture() const { return m_LoadingScreenTexture.Get(); }
	// The height of the loading screen's projection, LOADING_SCREEN_WIDTH wide, for a screen size.
	static int GetLoadingScreenHeight(int screenWidth, int screenHeight);

private:
	// The font "Loading_Font", looked up on first use; null while there is none.
	CFont* GetLoadingFont();
	// The text centred on the screen.
	void DrawLoadingText(const std::string& text);

	CFlagTextureMap m_FlagMap;
	CFlagTextSource m_FlagText;
	CFont* m_LoadingFont = nullptr;
	std::vector<std::string> m_LoadingScreens;
	std::string m_LoadingScreenName;
	std::string m_LoadingText;
	std::function<void(const std::string& key)> m_LoadStatus;
	CResourceRef<CBaseTexture> m_LoadingScreenTexture;
};

// The game graphics object while it lives, else null.
CGameGraphics* GetGameGraphics();
