#include "rules/Localise.h"

#include "script/SystemSettings.h"
#include "script/TextObject.h"

std::string LocaliseKey(const std::string& key)
{
	return CTextObject(key).Render(GetSystemSettings()->GetGui().GetTextAttributes());
}
