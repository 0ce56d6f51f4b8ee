/*
 * Copies the joints, mends names and parents that break the rules, and lays out each inverse bind
 * matrix for reading by rows.
 */
#include "graphics/Skeleton.h"

#include <cstring>

CSkeleton::CSkeleton(const std::vector<SSkeletonJoint>& joints)
	: m_Joints(joints)
	, m_InverseBind(joints.size() * 12)
{
	for (size_t j = 0; j < m_Joints.size(); ++j)
	{
		m_Joints[j].name[sizeof(m_Joints[j].name) - 1] = '\0';
		// A parent must come before its child.
		if (m_Joints[j].parent != SSkeletonJoint::NO_PARENT && m_Joints[j].parent >= j)
			m_Joints[j].parent = SSkeletonJoint::NO_PARENT;
		// Transposes 4 x 3 into 3 x 4: the translation t[9], t[10], t[11] lands at offsets 3, 7
		// and 11.
		const float* t = m_Joints[j].inverseBind;
		for (int row = 0; row < 3; ++row)
			for (int column = 0; column < 4; ++column)
				m_InverseBind[j * 12 + row * 4 + column] = t[column * 3 + row];
	}
}

int CSkeleton::FindJoint(const std::string& name) const
{
	for (size_t j = 0; j < m_Joints.size(); ++j)
		if (name == m_Joints[j].name)
			return static_cast<int>(j);
	return -1;
}
