// The game's application: the engine application with the game's sound, cursors, sound effects and data checksum.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/EngineApplication.h"

class CFrameScript;
class CGraphicalMap;
class CIdler;

class CGameApplication : public CEngineApplication
{
public:
	explicit CGameApplication(CSystemInterface* systemInterface);
	// Closes the load screen while its window's manager still lives, and forgets the lobby login.
	~CGameApplication() override;

	// Installs the sound system and the music player, and loads the cursors with the busy cursor shown.
	void AppInit();
	// The first start's language choice: the language screen runs until a language is chosen. False when the window
	// was closed, the program asked to end or the frame script failed meanwhile. A frame script, when given, drives
	// the screen's frames as it drives the game's after it. The localisation is then read again in the chosen
	// language.
	bool ChooseLanguage(CFrameScript* script = nullptr);
	void SetLanguageSelectionPending(bool pending) { m_LanguageSelectionPending = pending; }
	bool IsLanguageSelectionPending() const { return m_LanguageSelectionPending; }
	// A random loading tip becomes the graphics object's loading text, which the next load screen opens with.
	void SetLoadingTip();
	// Picks a loading tip and opens the load screen over the loading picture once the interface exists; nothing
	// without a screen.
	void OpenLoadScreen();
	// Reads the sound definitions of "interface/sound.sfx" into the sound system; what is wrong with a
	// missing or broken list, empty when all is well.
	std::string LoadSoundEffects();
	// Sums the game's data files and the program file into the checksum record, by the directory settings.
	void CreateChecksum();
	// A return from a game to the front end: the checksum's data value goes up by one, so that a machine that has
	// played no longer matches one that has not.
	void BumpChecksum();
	// The map's part of the graphics start-up that a game without a window needs too, once the data checksum
	// exists: the templates drop their pixels, the ports are set from the positions file, the naval distances
	// are read from their cache or computed, and the seasons are read and set to the game date.
	void InitMapData();
	// Makes the main-loop state a program on a screen starts into, showing the map it is given; the program's
	// front end installs it. Without one the map is shown by a plain engine idler.
	using FrontEndMaker = std::function<CIdler*(CGameApplication&, std::unique_ptr<CGraphicalMap>)>;
	static void SetFrontEndMaker(FrontEndMaker maker);
	// The front end's first state over the map; without a maker, a plain engine idler that shows it.
	static CIdler* MakeFrontEnd(CGameApplication& application, std::unique_ptr<CGraphicalMap> map);

	// On a screen, after InitMapData: the graphical map is made and loaded step by step and shown by the front
	// end, or without one by a new engine idler in the political mode. The failure's text when a buffer or texture of the map cannot be made, else
	// empty.
	// With editor, the placement editor takes the map instead of the front end.
	std::string InitGraphicalMap(bool editor = false);
	// The graphical map made and loaded step by step; null without a device, or with the failure's text when a
	// buffer or texture of the map cannot be made.
	std::unique_ptr<CGraphicalMap> LoadGraphicalMap(std::string& failure);

	// The cursor files in slot order, each completed to the path it is read from.
	static std::vector<std::string> GetCursorFiles();

	// The game's own record, which sessions carry and the screens show.
	const CVersion& GetVersion() const override { return *m_GameVersion; }

	// The game's session's work of the frame, then the lobby session's.
	void UpdateSessions() override;
	// The lobby's session, the lobby client's; null while not logged in.
	void SetLobbySession(CSession* session) { m_LobbySession = session; }
	CSession* GetLobbySession() const { return m_LobbySession; }
	// The lobby login, kept in memory only for the lobby's reconnections: never logged, shown or written.
	void SetLobbyUserName(const std::string& name) { m_LobbyUserName = name; }
	const std::string& GetLobbyUserName() const { return m_LobbyUserName; }
	// The password the player logged in with; the one before is wiped from memory first.
	void SetLobbyPassword(const std::string& password);
	const std::string& GetLobbyPassword() const { return m_LobbyPassword; }
	// The logout: the lobby session is let go, and the name and password are wiped from memory.
	void ForgetLobbyLogin();

private:
	std::unique_ptr<CVersion> m_GameVersion;
	bool m_LanguageSelectionPending = false;
	CSession* m_LobbySession = nullptr;
	std::string m_LobbyUserName;
	std::string m_LobbyPassword;
};
