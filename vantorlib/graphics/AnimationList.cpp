/*
 * Reads the animation list files of a folder and loads the animations they name into the manager.
 * LoadFolder gives each file its own list object, whose ReadMember loads entries as they are met
 * and counts the successes.
 */
#include "graphics/AnimationList.h"

#include <algorithm>
#include <vector>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AnimationListEntry.h"
#include "graphics/AssetMeshBuilder.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

int CAnimationList::LoadFolder(CAnimationManager& manager, const std::string& folder)
{
	// Without a file system there is nothing to read.
	if (!CVirtualFileSystem::IsStarted())
		return 0;
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles(folder.c_str(), files, ".asset", nullptr);
	// Sorting makes the load order independent of the order in which the file system lists the
	// files.
	std::sort(files.begin(), files.end());
	int loaded = 0;
	for (const std::string& file : files)
	{
		const std::string path = folder + "/" + file;
		try
		{
			CScriptReader reader(new CTextLexer(path), path, true);
			CAnimationList list(manager);
			list.Read(reader);
			loaded += list.GetLoadedCount();
		}
		catch (const CFileException& exception)
		{
			// Caught inside the loop, so a file that fails is logged and the next ones are still
			// read.
			CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << std::endl;
		}
	}
	return loaded;
}

void CAnimationList::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ANIMATION)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	CAnimationListEntry entry;
	// The whole block is read before its file is looked at, since "name" and "file" may come in
	// either order.
	entry.Read(reader);
	if (!entry.GetFile().empty() && CVirtualFileSystem::FileExists(entry.GetFile())
		&& LoadAnimationFile(m_Manager, entry.GetName(), entry.GetFile()) != nullptr)
		++m_Loaded;
}
