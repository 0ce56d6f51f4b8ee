/*
 * Uses the installed maker only when there is a GUI manager to give it, else the plain tools that
 * log.
 */
#include "application/EditorTools.h"

#include "core/Log.h"

void CEditorTools::Print(const std::string& text)
{
	CLog("nudge", __LINE__, LOG_KERNEL_RELEASE) << text << std::endl;
}

std::unique_ptr<CEditorTools> CEditorTools::Make(CIdler& idler, CGuiManager* gui, std::function<void(int)> goTo)
{
	if (MakerSlot() && gui != nullptr)
		return MakerSlot()(idler, *gui, std::move(goTo));
	return std::make_unique<CEditorTools>();
}
