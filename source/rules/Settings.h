// The player's game preferences stored in "settings.txt" after the engine's own keys: map switches, multiplayer names, autosave, outliner order, camera and window timings, hints.
#pragma once

#include "rules/MapRenderingOptions.h"
#include "script/SystemSettings.h"

#include <string>
#include <vector>

enum EAutosave
{
	AUTOSAVE_NEVER = 0,
	AUTOSAVE_MONTHLY = 1,
	AUTOSAVE_HALFYEAR = 2,
	AUTOSAVE_YEARLY = 3,
	AUTOSAVE_FIVE_YEAR = 4,
};

class CSettings : public CSystemSettings
{
public:
	static constexpr float MIN_CAMERA_VALUE = 5.0f;
	static constexpr float MAX_CAMERA_VALUE = 100.0f;
	static const char* const DEFAULT_SERVER_ADDRESS;

	CSettings();

	// The settings of the program, made on first use and installed as the engine's settings object.
	static CSettings* GetInstance();

	CMapRenderingOptions& GetMapRenderingOptions() { return m_MapRenderingOptions; }
	const std::string& GetLastPlayer() const { return m_LastPlayer; }
	const std::string& GetLastHost() const { return m_LastHost; }
	const std::string& GetServerAddress() const { return m_ServerAddress; }
	void SetLastPlayer(const std::string& name) { m_LastPlayer = name; }
	void SetLastHost(const std::string& host) { m_LastHost = host; }
	int GetAutosave() const { return m_Autosave; }
	void SetAutosave(int autosave) { m_Autosave = autosave; }
	std::vector<int>& GetOutliner() { return m_Outliner; }
	bool IsShortcut() const { return m_Shortcut; }
	void SetShortcut(bool on) { m_Shortcut = on; }
	bool AreHintsEnabled() const { return m_Hints; }
	void SetHints(bool on) { m_Hints = on; }
	bool AreExclamationsEnabled() const { return m_Exclamation; }
	void SetExclamation(bool on) { m_Exclamation = on; }
	// Hints the player has seen and closed: they do not open again by themselves ("disabled_hints").
	bool IsHintSeen(const std::string& name) const;
	void SetHintSeen(const std::string& name);
	float GetCameraSpeed() const { return m_CameraSpeed; }
	float GetCameraTilt() const { return m_CameraTilt; }
	bool IsCenteredZoomIn() const { return m_CenteredZoomIn; }
	float GetWindowMoveTime() const { return m_WindowMoveTime; }
	float GetRadialStayTime() const { return m_RadialStayTime; }
	// The name that, typed as both name and password, opens the lobby without a server ("dummy", after
	// the lobby's offline session).
	const std::string& GetLobbyPreview() const { return m_LobbyPreview; }

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int key) override;

private:
	CMapRenderingOptions m_MapRenderingOptions;
	std::string m_LastPlayer;
	std::string m_LastHost;
	std::string m_ServerAddress;
	int m_Autosave = AUTOSAVE_YEARLY;
	std::vector<int> m_Outliner;
	bool m_Shortcut = true;
	bool m_Hints = true;
	bool m_Exclamation = true;
	std::vector<std::string> m_SeenHints;
	float m_WindowMoveTime = 0.2f;
	float m_RadialStayTime = 1.0f;
	float m_CameraSpeed = 50.0f;
	float m_CameraTilt = 100.0f;
	bool m_CenteredZoomIn = true;
	std::string m_LobbyPreview = "lumo";
};

// The interval of an autosave text ("NEVER", "MONTHLY", "HALFYEAR", "YEARLY", "FIVE_YEAR"); -1 for any other text.
int AutosaveFromText(const std::string& text);
// The text of an interval; empty for a number outside 0 to 4.
std::string AutosaveToText(int autosave);
