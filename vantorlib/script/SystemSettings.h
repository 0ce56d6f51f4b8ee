// The engine settings of "settings.txt": language, graphics, volumes, camera and mouse speeds.
#pragma once

#include "script/GraphicsSettings.h"
#include "script/GuiSettings.h"
#include "script/Persistent.h"

#include <string>

class CSystemSettings : public CPersistent
{
public:
	CSystemSettings();

	// Reads the file when it exists, then writes the system report and checks the graphics settings;
	// a missing file is written with the settings as they then stand. False, with the problem in
	// GetLoadProblem and nothing else done, for a file the reader could not follow: the settings read
	// from it are not to be trusted.
	bool Load(const std::string& fileName);
	// As Load for a missing file, except that no file is written.
	void LoadDefaults(const std::string& fileName);
	// What was wrong with the file the last Load refused, as "file:line: what".
	const std::string& GetLoadProblem() const { return m_LoadProblem; }
	// Writes every setting to the file last given to Load; a file that cannot be opened throws.
	void Save();
	// Save, answering false with the reason logged when the file cannot be written.
	bool TrySave();
	// The volumes, speeds and pause on event back to their defaults; language and graphics stay.
	virtual void ResetToDefaults();

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int key) override;

	CGraphicsSettings& GetGraphics() { return m_Graphics; }
	CGuiSettings& GetGui() { return m_Gui; }

	float GetMasterVolume() const { return m_MasterVolume; }
	void SetMasterVolume(float volume) { m_MasterVolume = volume; }
	float GetSoundFxVolume() const { return m_SoundFxVolume; }
	void SetSoundFxVolume(float volume) { m_SoundFxVolume = volume; }
	float GetMusicVolume() const { return m_MusicVolume; }
	void SetMusicVolume(float volume) { m_MusicVolume = volume; }
	float GetAmbientVolume() const { return m_AmbientVolume; }
	void SetAmbientVolume(float volume) { m_AmbientVolume = volume; }
	float GetScrollSpeed() const { return m_ScrollSpeed; }
	void SetScrollSpeed(float speed);
	float GetCameraRotationSpeed() const { return m_CameraRotationSpeed; }
	void SetCameraRotationSpeed(float speed) { m_CameraRotationSpeed = speed; }
	float GetZoomSpeed() const { return m_ZoomSpeed; }
	void SetZoomSpeed(float speed);
	float GetMouseSpeed() const { return m_MouseSpeed; }
	void SetMouseSpeed(float speed) { m_MouseSpeed = speed; }
	bool IsPauseOnEvent() const { return m_PauseOnEvent; }
	void SetPauseOnEvent(bool pause) { m_PauseOnEvent = pause; }
	const std::string& GetModName() const { return m_ModName; }
	void SetModName(const std::string& name) { m_ModName = name; }
	const std::string& GetFileName() const { return m_FileName; }

private:
	// Reads the file; false when it is broken.
	bool ReadFile();
	void FinishLoad(bool writeFile);

	CGraphicsSettings m_Graphics;
	CGuiSettings m_Gui;
	float m_MasterVolume = 100.0f;
	float m_SoundFxVolume = 100.0f;
	float m_MusicVolume = 100.0f;
	float m_AmbientVolume = 50.0f;
	float m_ScrollSpeed = 50.0f;
	float m_CameraRotationSpeed = 50.0f;
	float m_ZoomSpeed = 50.0f;
	float m_MouseSpeed = 50.0f;
	bool m_PauseOnEvent = true;
	std::string m_ModName;
	std::string m_FileName = "settings.txt";
	std::string m_LoadProblem;
};

// The settings object of the running program, made on first use; the game installs its own kind.
CSystemSettings* GetSystemSettings();
// Installs the settings object (owned), deleting the one it replaces.
void SetSystemSettings(CSystemSettings* settings);
