#include "script/MusicFileList.h"

#include "core/MusicPlayer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CMusicFileList::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_DIR:
		reader.ReadString(m_Folder);
		break;
	case KEYWORD_FILE:
	{
		std::string file;
		reader.ReadString(file);
		m_Files.push_back(file);
		break;
	}
	default:
		// Other keys are passed over without complaint, a block as a whole.
		reader.SkipValue();
		break;
	}
}

void CMusicFileList::Install() const
{
	GetMusicPlayer()->SetMusicFileList(m_Files, m_Folder);
}
