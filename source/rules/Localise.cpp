#include "rules/Localise.h"

#include "core/TextAttributes.h"
#include "script/TextObject.h"

namespace
{
CTextAttributes& Selector()
{
	static CTextAttributes selector(1, 0, 0, 0);
	return selector;
}
}

std::string LocaliseKey(const std::string& key)
{
	return CTextObject(key).Render(Selector());
}

void SetLocaliseSelector(const CTextAttributes& selector)
{
	Selector() = selector;
}

const CTextAttributes& GetLocaliseSelector()
{
	return Selector();
}
