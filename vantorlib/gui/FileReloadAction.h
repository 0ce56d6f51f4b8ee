// A reload listener that runs an action: for an owner that rebuilds part of its interface when a file is reloaded.
#pragma once

#include "gui/FileReloadListener.h"

#include <functional>

class CFileReloadAction : public CFileReloadListener
{
public:
	// Registered under the file's name while it lives; the action answers whether the rebuild worked.
	CFileReloadAction(std::string fileName, std::function<bool()> action);

	bool OnReload() override;

private:
	std::function<bool()> m_Action;
};
