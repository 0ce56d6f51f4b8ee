/*
 * Ties a key's database entry to an owned list of bindings and renders the two together. The entry
 * is only pointed at, so it must outlive the text, while bindings are cloned on copying.
 */
#include "script/TextObject.h"

#include "script/TextDatabase.h"
#include "script/TextIntVariable.h"
#include "script/TextObjectVariable.h"
#include "script/TextStringVariable.h"

namespace
{
	const CTextEntry* EntryOfKey(const std::string& key)
	{
		return &GetTextDatabase()->LookupShown(key);
	}
}

CTextObject::CTextObject(const std::string& key) : m_Entry(EntryOfKey(key))
{
}

CTextObject::CTextObject(const CTextObject& other) : m_Entry(other.m_Entry)
{
	CopyTextVariables(m_Variables, other.m_Variables);
}

CTextObject& CTextObject::operator=(const CTextObject& other)
{
	if (this != &other)
	{
		// CopyTextVariables appends, so the old bindings must go first; the self-assignment check
		// keeps this from emptying the source.
		DeleteBindings();
		m_Entry = other.m_Entry;
		CopyTextVariables(m_Variables, other.m_Variables);
	}
	return *this;
}

CTextObject::~CTextObject()
{
	DeleteBindings();
}

void CTextObject::DeleteBindings()
{
	m_Variables.clear();
}

void CTextObject::AddVariable(const std::string& name, const std::string& value)
{
	m_Variables.push_back(std::make_unique<CTextStringVariable>(name, value));
}

void CTextObject::AddIntVariable(const std::string& name, int value)
{
	m_Variables.push_back(std::make_unique<CTextIntVariable>(name, value));
}

void CTextObject::AddTextVariable(const std::string& name, const CTextObject& text)
{
	// The clones are made before the list grows, so a text may even be bound to itself.
	m_Variables.push_back(std::make_unique<CTextObjectVariable>(name, text.m_Entry, text.m_Variables));
}

std::string CTextObject::Render(const CTextAttributes& selector) const
{
	return FinishText(m_Entry->Render(m_Variables, selector));
}

std::string CTextObject::FinishText(std::string text)
{
	// Only the exact text "*" becomes empty; "*a" stays as it is.
	return text == "*" ? std::string() : text;
}
