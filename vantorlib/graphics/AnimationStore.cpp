/*
 * Keeps a name index in which Find enters unknown names and GetPosition only reads.
 */
#include "graphics/AnimationStore.h"

bool CAnimationStore::Find(const std::string& name)
{
	return m_Index.emplace(name, 0).first->second != 0;
}

int CAnimationStore::GetPosition(const std::string& name) const
{
	const auto found = m_Index.find(name);
	return found == m_Index.end() ? -1 : found->second;
}
