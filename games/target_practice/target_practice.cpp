#include "target_practice.h"

void targetPractice() {}
