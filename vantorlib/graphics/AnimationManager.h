// The keyframe animations by name, every animation instance, and the clock that plays the active ones.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Animation.h"

class CAnimationInstance;
class CSkeleton;

// The identifier of an animation name inside a mesh type: FNV-1 over the characters taken as signed bytes.
uint32_t HashName(const std::string& text);

class CAnimationManager
{
public:
	CAnimationManager();
	~CAnimationManager();
	CAnimationManager(const CAnimationManager&) = delete;
	CAnimationManager& operator=(const CAnimationManager&) = delete;

	// Enters the animation under its name, replacing one of the same name (instances playing that one go on
	// with it until they are given another).
	const CAnimation* CreateAnimation(const SAnimationDescription& description);
	const CAnimation* FindAnimation(const std::string& name) const;
	size_t GetAnimationCount() const { return m_Animations.size(); }

	CAnimationInstance* CreateInstance(const CSkeleton& skeleton);
	// Null is ignored.
	void DestroyInstance(CAnimationInstance* instance);
	// Moves the clock on and evaluates every active instance.
	void Advance(double seconds);
	double GetClock() const { return m_Clock; }

	const std::vector<CAnimationInstance*>& GetActiveInstances() const { return m_Active; }
	size_t GetInstanceCount() const { return m_Instances.size(); }
	// The instance became active or inactive.
	void OnActiveChanged(CAnimationInstance* instance, bool active);

private:
	std::vector<std::unique_ptr<CAnimationInstance>> m_Instances;
	std::vector<CAnimationInstance*> m_Active;
	// Replaced animations are kept, since instances may still play them.
	std::vector<std::unique_ptr<CAnimation>> m_Replaced;
	std::map<std::string, std::unique_ptr<CAnimation>> m_Animations;
	double m_Clock = 0.0;
};

// The animation manager the objects of mesh types play through; the engine application installs it.
void SetAnimationManager(CAnimationManager* manager);
CAnimationManager* GetAnimationManager();
