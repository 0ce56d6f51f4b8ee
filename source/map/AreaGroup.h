// An area group: touching supply areas of countries that fight on one side. Areas of one group pass supply to
// each other over land without a throughput search. Groups are rebuilt as a whole when control changes.
#pragma once

#include <vector>

class CArea;

class CAreaGroup
{
public:
	CAreaGroup() = default;
	CAreaGroup(const CAreaGroup&) = delete;
	CAreaGroup& operator=(const CAreaGroup&) = delete;

	// Takes the area in, and after it every touching area without a group whose controller fights on the side of
	// the controller of the group's first area.
	void AddArea(CArea* area);
	// The area leaves; true when the group is empty now and the caller should delete it.
	bool RemoveArea(CArea* area);
	// Every member's country drops the group and every member leaves it.
	void Release();

	const std::vector<CArea*>& GetAreas() const { return m_Areas; }

private:
	bool IsAlly(const CArea* area) const;

	std::vector<CArea*> m_Areas;
};
