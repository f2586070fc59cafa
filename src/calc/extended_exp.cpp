#include "calc/extended_exp.h"

namespace kilnwise::detail {

long double ExtendedExp(long double x) {
    long double result;
    // Stack, top first, after each instruction:
    //   fldl2e         log2e, x
    //   fmulp          t
    //   fld st(0)      t, t
    //   frndint        n, t
    //   fxch           t, n
    //   fsub st(1),st  f = t - n, n
    //   f2xm1          2^f - 1, n
    //   fld1           1, 2^f - 1, n
    //   faddp          2^f, n
    //   fscale         2^f * 2^n, n
    //   fstp st(1)     result
    // Two registers beyond the operand are pushed, hence the clobbers that
    // make the compiler keep them free.
    asm("fldl2e\n\t"
        "fmulp\n\t"
        "fld %%st(0)\n\t"
        "frndint\n\t"
        "fxch %%st(1)\n\t"
        "fsub %%st(1), %%st\n\t"
        "f2xm1\n\t"
        "fld1\n\t"
        "faddp\n\t"
        "fscale\n\t"
        "fstp %%st(1)"
        : "=t"(result)
        : "0"(x)
        : "st(1)", "st(2)");
    return result;
}

} // namespace kilnwise::detail
