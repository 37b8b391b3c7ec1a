/*
 * Hands musl_math_xflowf 2^97, whose square exceeds float's largest value.
 */
#include "libm.h"

float musl_math_oflowf(uint32_t sign)
{
	return musl_math_xflowf(sign, 0x1p97f);
}
