// A named sound effect of the sound definition file: its file, volume, stereo position, playback rate and whether it may sound over itself.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <memory>
#include <string>

class CScriptReader;

class CSoundDefinition : public CPersistent
{
public:
	explicit CSoundDefinition(std::string name);

	// Reads every definition of the file, in order, into the installed sound system; a definition with
	// an error is logged and dropped, and the next one takes its index.
	static void LoadSounds(CScriptReader& reader);
	// The same with definitions of a kind of the caller's, made by name for each entry.
	using Maker = std::unique_ptr<CSoundDefinition> (*)(std::string name);
	static void LoadSounds(CScriptReader& reader, Maker make);

	void ReadMember(CScriptReader& reader, int keyword) override;
	// Gives the definition its sound index in the installed sound system.
	void PostRead() override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetFile() const { return m_File; }
	std::int32_t GetPitch() const { return m_Pitch; }
	std::int32_t GetPan() const { return m_Pan; }
	bool IsMultiVoice() const { return m_MultiVoice; }
	std::int32_t GetVolume() const { return m_Volume; }

private:
	std::string m_Name;
	std::string m_File;
	std::int32_t m_Pitch = -1;
	std::int32_t m_Pan = 0;
	bool m_MultiVoice = true;
	std::int32_t m_Volume = 100;
};
