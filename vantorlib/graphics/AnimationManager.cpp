/*
 * Owns the animations and the instances playing them, and evaluates the active instances whenever
 * its clock advances. Instances report through OnActiveChanged when they start or stop being
 * active, so Advance has no idle ones to skip. Callers get plain pointers, and an instance's
 * pointer ends with DestroyInstance.
 */
#include "graphics/AnimationManager.h"

#include <algorithm>

#include "graphics/AnimationInstance.h"

namespace
{
CAnimationManager* g_AnimationManager = nullptr;
}

void SetAnimationManager(CAnimationManager* manager)
{
	g_AnimationManager = manager;
}

CAnimationManager* GetAnimationManager()
{
	return g_AnimationManager;
}

uint32_t HashName(const std::string& text)
{
	// FNV-1, multiplying before the xor, but with sign-extended bytes: 0xE9 enters as 0xFFFFFFE9.
	// Hashes computed elsewhere must do the same to match for text beyond ASCII.
	uint32_t hash = 2166136261u;
	for (char c : text)
		hash = (hash * 16777619u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
	return hash;
}

CAnimationManager::CAnimationManager() = default;
CAnimationManager::~CAnimationManager() = default;

const CAnimation* CAnimationManager::CreateAnimation(const SAnimationDescription& description)
{
	auto animation = std::make_unique<CAnimation>(description);
	std::unique_ptr<CAnimation>& slot = m_Animations[animation->GetName()];
	// Instances may still play the animation of that name through a plain pointer, so the old one
	// is kept alive instead of deleted.
	if (slot)
		m_Replaced.push_back(std::move(slot));
	slot = std::move(animation);
	return slot.get();
}

const CAnimation* CAnimationManager::FindAnimation(const std::string& name) const
{
	const auto found = m_Animations.find(name);
	return found != m_Animations.end() ? found->second.get() : nullptr;
}

CAnimationInstance* CAnimationManager::CreateInstance(const CSkeleton& skeleton)
{
	return m_Instances.emplace_back(std::make_unique<CAnimationInstance>(*this, skeleton)).get();
}

void CAnimationManager::DestroyInstance(CAnimationInstance* instance)
{
	if (instance == nullptr)
		return;
	// Taken off the active list before it is deleted, or Advance would call a dead instance.
	m_Active.erase(std::remove(m_Active.begin(), m_Active.end(), instance), m_Active.end());
	const auto owned = std::find_if(m_Instances.begin(), m_Instances.end(), [instance](const auto& held) { return held.get() == instance; });
	if (owned != m_Instances.end())
		m_Instances.erase(owned);
}

void CAnimationManager::Advance(double seconds)
{
	m_Clock += seconds;
	for (CAnimationInstance* instance : m_Active)
		instance->Evaluate(m_Clock);
}

void CAnimationManager::OnActiveChanged(CAnimationInstance* instance, bool active)
{
	if (active)
	{
		m_Active.push_back(instance);
		return;
	}
	// The last entry fills the gap, which saves shifting the others but does not keep their order.
	const auto found = std::find(m_Active.begin(), m_Active.end(), instance);
	if (found == m_Active.end())
		return;
	*found = m_Active.back();
	m_Active.pop_back();
}
