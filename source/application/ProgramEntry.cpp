#include "application/ProgramEntry.h"

int RunProgram(int, char**)
{
	return 0;
}
