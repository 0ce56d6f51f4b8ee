/*
 * Builds the idea groups and their ideas from script and keeps them in one shared instance. Load
 * makes a group per block, and ReadGroup passes CIdeaGroupReader a callback that creates each
 * idea, enters it in the lists and returns it to have its block read. The owning vectors keep the
 * objects alive; the tables, the file-order lists and the groups hold plain pointers to them.
 * Clear always puts the placeholders back at the front.
 */
#include "country/IdeaDatabase.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <functional>

namespace
{
IdeaDatabase*& IdeaDatabaseInstance()
{
	static IdeaDatabase* instance = nullptr;
	return instance;
}

// Reads a group's block: its "trigger" and its ideas in order.
class CIdeaGroupReader : public CPersistent
{
public:
	using AddIdea = std::function<CIdea&(const std::string& name)>;

	CIdeaGroupReader(CIdeaGroup& group, AddIdea addIdea) : m_Group(group), m_AddIdea(std::move(addIdea)) {}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		// Apart from "trigger", the key of each block is taken as the name of a new idea.
		if (keyword == KEYWORD_TRIGGER)
		{
			reader.ReadObject(m_Group.GetTrigger());
			return;
		}
		reader.ReadObject(m_AddIdea(reader.GetKey().text));
	}
	void PostRead() override {}

private:
	CIdeaGroup& m_Group;
	AddIdea m_AddIdea;
};
}

IdeaDatabase* IdeaDatabase::GetInstance()
{
	IdeaDatabase*& instance = IdeaDatabaseInstance();
	if (instance == nullptr)
		instance = new IdeaDatabase();
	return instance;
}

void IdeaDatabase::DestroyInstance()
{
	IdeaDatabase*& instance = IdeaDatabaseInstance();
	delete instance;
	instance = nullptr;
}

IdeaDatabase::IdeaDatabase()
	: m_IdeaTable(BUCKET_COUNT)
	, m_GroupTable(BUCKET_COUNT)
{
	// Puts the placeholders in place at once, so that GetNoIdea, which takes the front of the
	// list, works before Load.
	Clear();
}

IdeaDatabase::~IdeaDatabase()
{
	m_IdeaTable.Clear();
	m_GroupTable.Clear();
}

void IdeaDatabase::Clear()
{
	// The tables and lists let go of their pointers before the owning vectors delete the objects.
	m_IdeaTable.Clear();
	m_GroupTable.Clear();
	m_Ideas.clear();
	m_Groups.clear();
	m_OwnedIdeas.clear();
	m_OwnedGroups.clear();
	// Plain new is needed because these constructors are private and open only to this class as a
	// friend; make_unique could not call them.
	auto noGroup = std::unique_ptr<CIdeaGroup>(new CIdeaGroup(CIdeaGroup::SPlaceholder()));
	auto noIdea = std::unique_ptr<CIdea>(new CIdea(noGroup.get()));
	// The idea placeholder goes into its table but the group placeholder does not, so only the
	// former can be found by name.
	m_IdeaTable.Insert(noIdea.get());
	m_Ideas.push_back(noIdea.get());
	m_Groups.push_back(noGroup.get());
	m_OwnedIdeas.push_back(std::move(noIdea));
	m_OwnedGroups.push_back(std::move(noGroup));
}

void IdeaDatabase::Load(CScriptReader& reader)
{
	Clear();
	while (reader.ReadStatement())
	{
		if (reader.GetKey().type == TOKEN_CLOSE_BRACE)
			continue;
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		auto group = std::make_unique<CIdeaGroup>(reader.GetKey().text);
		m_Groups.push_back(group.get());
		m_GroupTable.Insert(group.get());
		// Taken before the move, which leaves the unique_ptr empty; the group itself stays where
		// it is.
		CIdeaGroup& added = *group;
		m_OwnedGroups.push_back(std::move(group));
		ReadGroup(reader, added);
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	LogGroups();
}

void IdeaDatabase::ReadGroup(CScriptReader& reader, CIdeaGroup& group)
{
	// The callback captures this by reference and moves it on after each idea, so the chain starts
	// anew in each group. After a first group of three ideas, the second group's first idea has
	// index 4 and "noidea" as its preceding idea.
	const CIdea* preceding = GetNoIdea();
	CIdeaGroupReader groupReader(group, [&](const std::string& name) -> CIdea& {
		auto idea = std::make_unique<CIdea>(name, &group, preceding, static_cast<int>(m_Ideas.size()));
		m_IdeaTable.Insert(idea.get());
		m_Ideas.push_back(idea.get());
		group.AddIdea(idea.get());
		preceding = idea.get();
		m_OwnedIdeas.push_back(std::move(idea));
		return *m_OwnedIdeas.back();
	});
	reader.ReadObject(groupReader);
}

void IdeaDatabase::LogGroups() const
{
	for (std::size_t i = 0; i < m_Groups.size(); ++i)
	{
		const CIdeaGroup& group = *m_Groups[i];
		CLog log("ideadatabase", __LINE__, LOG_SETUP);
		log << "Idea Group #" << i << " tag = " << group.GetName() << " name = " << group.GetLocalisedName() << " ("
			<< group.GetIdeaCount() << ")" << " ===>";
		for (const CIdea* idea : group.GetIdeas())
			log << idea->GetLocalisedName() << " ";
		log << std::endl;
	}
}

const CIdea* IdeaDatabase::GetIdea(const std::string& name) const
{
	return m_IdeaTable.FindByKey(name);
}

const CIdeaGroup* IdeaDatabase::GetIdeaGroup(const std::string& name) const
{
	return m_GroupTable.FindByKey(name);
}
