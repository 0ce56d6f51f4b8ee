// A list of music tracks in the data language: a folder put in front of every file name, and the files in play order.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CMusicFileList : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Hands the list to the music player, whose next track then starts from the top.
	void Install() const;

	const std::vector<std::string>& GetFiles() const { return m_Files; }
	const std::string& GetFolder() const { return m_Folder; }

private:
	std::vector<std::string> m_Files;
	std::string m_Folder;
};
