/*
 * Wraps the key in a temporary text object and renders it with the selector given at construction.
 */
#include "script/TextDateNames.h"

#include "script/TextObject.h"

std::string CTextDateNames::Render(const char* key) const
{
	return CTextObject(key).Render(m_Selector);
}
