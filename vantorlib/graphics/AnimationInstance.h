// One skeleton playing an animation: its joints' local and skinning matrices at the manager's clock, and a box around the joints.
//
// Matrices here are 16 floats row by row for column vectors (a point p moves to M p), the translation in the
// fourth column. The instance is active, and evaluated every frame, while it is visible and has an animation.
#pragma once

#include <vector>

class CAnimation;
class CAnimationManager;
class CSkeleton;

class CAnimationInstance
{
public:
	// Every matrix starts as the identity, the box at zero.
	CAnimationInstance(CAnimationManager& manager, const CSkeleton& skeleton);

	// Plays the animation from the clock's current time; an animation of another joint count, or null, stops
	// playing. The first animation an instance gets is evaluated at once.
	void SetAnimation(const CAnimation* animation);
	const CAnimation* GetAnimation() const { return m_Animation; }
	// A hidden instance is not evaluated; shown again it goes on at the clock's time.
	void SetVisible(bool visible);
	bool IsVisible() const { return m_Visible; }
	bool IsActive() const { return m_Visible && m_Animation != nullptr; }
	// The pose at the clock time.
	void Evaluate(double clock);

	const CSkeleton& GetSkeleton() const { return m_Skeleton; }
	int GetJointCount() const;
	const float* GetLocalMatrix(int joint) const { return &m_Local[joint * 16]; }
	const float* GetFinalMatrices() const { return m_Final.data(); }
	const float* GetBoxMin() const { return m_BoxMin; }
	const float* GetBoxMax() const { return m_BoxMax; }

private:
	void PoseJoint(int joint, const float* current, const float* next, float factor, int& read);
	void ComposeJoints();

	CAnimationManager& m_Manager;
	const CSkeleton& m_Skeleton;
	const CAnimation* m_Animation = nullptr;
	std::vector<float> m_Local;
	std::vector<float> m_Final;
	float m_BoxMin[3] = {};
	float m_BoxMax[3] = {};
	double m_StartTime = 0.0;
	bool m_Visible = true;
};
