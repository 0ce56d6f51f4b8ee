/*
 * Keeps a map from completed file names to listeners and runs a reload through it. ReloadFile
 * checks and completes the name, has the types read again for an interface file, and only then
 * calls the listeners, so that they rebuild from the new types. The map holds plain pointers: a
 * listener enters it when constructed and leaves it when destroyed.
 */
#include "gui/FileReloadListener.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "gui/GuiManager.h"

namespace
{
	using ReloadRegistry = std::map<std::string, std::vector<CFileReloadListener*>>;

	ReloadRegistry& ReloadListeners()
	{
		// Built at the first call, so a listener constructed during static initialisation finds
		// the map ready.
		static ReloadRegistry registry;
		return registry;
	}

	bool EndsWith(const std::string& text, const std::string& end)
	{
		return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
	}

	bool StartsWith(const std::string& text, const std::string& start)
	{
		return text.compare(0, start.size(), start) == 0;
	}

	// The name under the folder of its kind: a name no file has gets the folder put before it. False, with the
	// reason, for a name that could leave the file tree or is not of the folder's kind there.
	bool CompleteReloadName(const std::string& fileName, const std::string& folder, const std::string& suffix, std::string& name,
		std::string& reason)
	{
		if (!CVirtualFileSystem::MakeTreePath(fileName, name, reason))
			return false;
		// With no file of the bare name, "menubar.gui" becomes "interface/menubar.gui".
		if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(name))
			name = folder + name;
		if (StartsWith(name, folder) && EndsWith(name, suffix))
			return true;
		reason = "only " + suffix + " files under " + folder + " are reloaded";
		return false;
	}

	void ReloadInterfaceTypes(const std::string& name)
	{
		CGuiManager* manager = GetGuiManager();
		// Returning here does not fail the reload: the listeners are still called and they alone
		// decide the answer.
		if (manager == nullptr || !CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(name))
			return;
		if (manager->ReadFile(name))
			manager->ResolveTypes();
	}

	bool CallListeners(const std::string& name)
	{
		const auto found = ReloadListeners().find(name);
		if (found == ReloadListeners().end())
			return true;
		bool allReloaded = true;
		// A copy: a listener may register or leave while it rebuilds.
		const std::vector<CFileReloadListener*> listeners = found->second;
		// OnReload stands before the && so that the listeners after a failed one are still called.
		for (CFileReloadListener* listener : listeners)
			allReloaded = listener->OnReload() && allReloaded;
		return allReloaded;
	}
}

CFileReloadListener::CFileReloadListener(std::string fileName) : m_FileName(std::move(fileName))
{
	ReloadListeners()[m_FileName].push_back(this);
}

CFileReloadListener::~CFileReloadListener()
{
	const auto found = ReloadListeners().find(m_FileName);
	if (found == ReloadListeners().end())
		return;
	std::vector<CFileReloadListener*>& listeners = found->second;
	const auto entry = std::find(listeners.begin(), listeners.end(), this);
	if (entry != listeners.end())
		listeners.erase(entry);
	// A name without listeners leaves the map, so emptied lists do not pile up.
	if (listeners.empty())
		ReloadListeners().erase(found);
}

bool ReloadFile(const std::string& fileName)
{
	const bool isInterface = EndsWith(fileName, ".gui");
	const bool isScript = EndsWith(fileName, ".lua");
	std::string name;
	// This reason is logged when the ending is neither of the two; otherwise CompleteReloadName
	// supplies its own.
	std::string reason = "only .gui and .lua files are reloaded";
	if (!(isInterface || isScript) || !CompleteReloadName(fileName, isInterface ? "interface/" : "script/", isInterface ? ".gui" : ".lua", name, reason))
	{
		CLog("filereload", __LINE__, LOG_VANTOR_ERROR) << "Refused to reload " << fileName << ": " << reason << std::endl;
		return false;
	}
	if (isInterface)
		ReloadInterfaceTypes(name);
	return CallListeners(name);
}
