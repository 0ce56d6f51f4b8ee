/*
 * Passes a reload on to the stored function and returns its answer.
 */
#include "gui/FileReloadAction.h"

CFileReloadAction::CFileReloadAction(std::string fileName, std::function<bool()> action)
	: CFileReloadListener(std::move(fileName))
	, m_Action(std::move(action))
{
}

bool CFileReloadAction::OnReload()
{
	return m_Action();
}
