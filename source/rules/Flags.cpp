/*
 * Each flag is a CFlag owned by m_Entries, while the inherited name tree stores its address as the
 * value found by name. Clearing a flag only unsets it, so its entry stays until Clear, but saving
 * leaves unset flags out.
 */
#include "rules/Flags.h"

#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CFlags::SetFlag(const std::string& name, const CDate& date)
{
	if (!name.empty())
		Entry(name).Set(date);
}

void CFlags::ClearFlag(const std::string& name)
{
	if (CFlag* flag = FindEntry(name))
		flag->Unset();
}

bool CFlags::HasFlag(const std::string& name) const
{
	const CFlag* flag = FindEntry(name);
	return flag != nullptr && flag->IsSet();
}

CDate CFlags::GetFlagDate(const std::string& name) const
{
	const CFlag* flag = FindEntry(name);
	return flag != nullptr && flag->IsSet() ? flag->GetDate() : CDate::InitNull();
}

const CFlag* CFlags::GetFlag(const std::string& name) const
{
	return FindEntry(name);
}

void CFlags::Clear()
{
	// The tree goes first, as it holds plain addresses of the entries freed next.
	CNameTree::Clear();
	m_Entries.clear();
}

void CFlags::WriteMembers(CScriptWriter& writer) const
{
	Walk([&writer](const std::string&, Value value) {
		const CFlag* flag = reinterpret_cast<const CFlag*>(value);
		if (flag->IsSet())
			writer.WriteNamedObject(flag->GetName(), *flag);
	});
}

void CFlags::ReadMember(CScriptReader& reader, int)
{
	const std::string& name = reader.GetKey().text;
	if (name.empty() || reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	// A name read twice keeps one entry, with what the later block says.
	CFlag& flag = Entry(name);
	// Starts from defaults, so a member absent from the later block does not keep its earlier
	// value; the first spelling of the name stays.
	flag = CFlag(flag.GetName());
	reader.ReadObject(flag);
}

CFlag* CFlags::FindEntry(const std::string& name) const
{
	return reinterpret_cast<CFlag*>(Find(name));
}

CFlag& CFlags::Entry(const std::string& name)
{
	if (CFlag* flag = FindEntry(name))
		return *flag;
	// Held by unique_ptr so that the address stored in the tree survives growth of the vector.
	m_Entries.push_back(std::make_unique<CFlag>(name));
	Add(name, reinterpret_cast<Value>(m_Entries.back().get()));
	return *m_Entries.back();
}
