// The joints of a skinned model: names, parents (every parent before its children) and inverse bind matrices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One joint as the asset conversion gives it.
struct SSkeletonJoint
{
	// The inverse bind matrix, four rows of three: rows 0 to 2 the 3 x 3 part, row 3 the translation.
	float inverseBind[12] = {};
	// NO_PARENT for a root.
	uint8_t parent = NO_PARENT;
	// At most 31 characters.
	char name[32] = {};

	static constexpr uint8_t NO_PARENT = 255;
};

class CSkeleton
{
public:
	// The joints in order; names are cut to 31 characters, and a joint whose parent does not come before it is a root.
	explicit CSkeleton(const std::vector<SSkeletonJoint>& joints);

	int GetJointCount() const { return static_cast<int>(m_Joints.size()); }
	const SSkeletonJoint& GetJoint(int index) const { return m_Joints[index]; }
	// The joint's inverse bind matrix as three rows of four floats (the transpose of the joint's 4 x 3).
	const float* GetInverseBindRows(int index) const { return &m_InverseBind[index * 12]; }
	// The first joint of that name, or -1.
	int FindJoint(const std::string& name) const;

private:
	std::vector<SSkeletonJoint> m_Joints;
	std::vector<float> m_InverseBind;
};
