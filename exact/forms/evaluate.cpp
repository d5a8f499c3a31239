#include "evaluate.h"

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "values.h"

namespace exact {
namespace forms {
namespace {

// The values of function calls already read ("cbrt(108 + 12*sqrt(849))"),
// keyed by the precision and the call's own text. A call's value depends
// on nothing else, and Arb is deterministic, so a value found here is the
// very ball reading the text again would give: the four roots of a
// quartic repeat the same radicals (its resolvent's root in each, twice
// over), and the check reads each text at one precision after another.
// One per thread; emptied once it holds kCachedCalls values or about
// kCachedBytes of keys and balls, so its size stays bounded whatever is
// read.
struct CachedCall {
  Acb value;
  int depth = 0;  // the deepest nesting of sums inside the call
};
constexpr std::size_t kCachedCalls = 512;
constexpr std::size_t kCachedBytes = std::size_t{4} << 20;
// Shorter calls (sqrt(2)) cost less to evaluate than to look up.
constexpr std::size_t kShortestCached = 12;

struct CallCache {
  std::unordered_map<std::string, CachedCall> calls;
  std::size_t bytes = 0;
};

CallCache& Calls() {
  thread_local CallCache cache;
  return cache;
}

class Parser {
 public:
  Parser(const std::string& text, slong prec) : s_(text), prec_(prec) {}

  bool Run(acb_t out) {
    if (!Expr(out)) return false;
    Blanks();
    return pos_ == s_.size();
  }

 private:
  void Blanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool Eat(char c) {
    Blanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Word(const char* w) {
    Blanks();
    const std::size_t n = std::strlen(w);
    if (s_.compare(pos_, n, w) != 0) return false;
    if (pos_ + n < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_ + n]))) return false;
    pos_ += n;
    return true;
  }

  bool Expr(acb_t out) {
    if (++depth_ > kMaxDepth) return false;
    if (depth_ > deepest_) deepest_ = depth_;
    if (!Product(out)) return false;
    Acb t;
    for (;;) {
      if (Eat('+')) {
        if (!Product(t.v)) return false;
        acb_add(out, out, t.v, prec_);
      } else if (Eat('-')) {
        if (!Product(t.v)) return false;
        acb_sub(out, out, t.v, prec_);
      } else {
        break;
      }
    }
    --depth_;
    return true;
  }

  bool Product(acb_t out) {
    if (!Unary(out)) return false;
    Acb t;
    for (;;) {
      if (Eat('*')) {
        if (!Unary(t.v)) return false;
        acb_mul(out, out, t.v, prec_);
      } else if (Eat('/')) {
        if (!Unary(t.v)) return false;
        acb_div(out, out, t.v, prec_);
      } else {
        break;
      }
    }
    return true;
  }

  bool Unary(acb_t out) {
    if (Eat('-')) {
      if (!Unary(out)) return false;
      acb_neg(out, out);
      return true;
    }
    return Primary(out);
  }

  // The principal k-th root; on a positive real ball, where it is the real
  // root, in real arithmetic (far cheaper than the complex logarithm).
  void Root(acb_t z, ulong k) {
    if (arb_is_zero(acb_imagref(z)) && arb_is_positive(acb_realref(z))) {
      if (k == 2) {
        arb_sqrt(acb_realref(z), acb_realref(z), prec_);
      } else {
        arb_root_ui(acb_realref(z), acb_realref(z), k, prec_);
      }
      return;
    }
    if (k == 2) {
      acb_sqrt(z, z, prec_);
    } else {
      acb_root_ui(z, z, k, prec_);
    }
  }

  bool Call(acb_t out) {
    if (!Eat('(') || !Expr(out)) return false;
    return Eat(')');
  }

  enum class Function { kSqrt, kCbrt, kCos, kAcos };

  // Where the parenthesised argument that starts at from ends (one past
  // its matching ')'), or npos: a call that reads ends exactly there.
  std::size_t ArgumentEnd(std::size_t from) const {
    while (from < s_.size() && s_[from] == ' ') ++from;
    if (from >= s_.size() || s_[from] != '(') return std::string::npos;
    int open = 0;
    for (std::size_t k = from; k < s_.size(); ++k) {
      if (s_[k] == '(') {
        ++open;
      } else if (s_[k] == ')' && --open == 0) {
        return k + 1;
      }
    }
    return std::string::npos;
  }

  // The call of fn whose name starts at `start`, its argument at pos_:
  // from the cache when the same text was read at this precision before.
  bool Apply(Function fn, std::size_t start, acb_t out) {
    const std::size_t end = ArgumentEnd(pos_);
    std::string key;
    if (end != std::string::npos && end - start >= kShortestCached) {
      key.reserve(sizeof prec_ + end - start);
      key.append(reinterpret_cast<const char*>(&prec_), sizeof prec_);
      key.append(s_, start, end - start);
      const auto it = Calls().calls.find(key);
      if (it != Calls().calls.end()) {
        // Read again, the call would nest this deep below the current sum.
        if (depth_ + it->second.depth > kMaxDepth) return false;
        if (depth_ + it->second.depth > deepest_) deepest_ = depth_ + it->second.depth;
        acb_set(out, it->second.value.v);
        pos_ = end;
        return true;
      }
    }
    const int outer = deepest_;
    deepest_ = depth_;
    if (!Call(out)) return false;
    switch (fn) {
      case Function::kSqrt: Root(out, 2); break;
      case Function::kCbrt: Root(out, 3); break;
      case Function::kCos: acb_cos(out, out, prec_); break;
      case Function::kAcos: acb_acos(out, out, prec_); break;
    }
    const int inner = deepest_ - depth_;
    if (outer > deepest_) deepest_ = outer;
    if (!key.empty() && pos_ == end) {
      CallCache& cache = Calls();
      // Two parts' midpoints of prec_ bits, the key and the map's own.
      const std::size_t bytes = key.size() + static_cast<std::size_t>(prec_) / 4 + 128;
      if (cache.calls.size() >= kCachedCalls || cache.bytes + bytes > kCachedBytes) {
        cache.calls.clear();
        cache.bytes = 0;
      }
      cache.bytes += bytes;
      CachedCall& cached = cache.calls[key];
      acb_set(cached.value.v, out);
      cached.depth = inner;
    }
    return true;
  }

  bool Primary(acb_t out) {
    Blanks();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    if (std::isdigit(static_cast<unsigned char>(c))) return Number(out);
    if (c == '(') return Call(out);
    const std::size_t start = pos_;
    if (Word("sqrt")) return Apply(Function::kSqrt, start, out);
    if (Word("cbrt")) return Apply(Function::kCbrt, start, out);
    if (Word("cos")) return Apply(Function::kCos, start, out);
    if (Word("acos")) return Apply(Function::kAcos, start, out);
    if (Word("pi")) {
      acb_const_pi(out, prec_);
      return true;
    }
    if (Word("i")) {
      acb_onei(out);
      return true;
    }
    return false;
  }

  // digits [. digits] [e [+-] digits], exactly.
  bool Number(acb_t out) {
    std::string digits;
    long scale = 0;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      digits += s_[pos_++];
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        digits += s_[pos_++];
        --scale;
      }
    }
    if (pos_ < s_.size() && s_[pos_] == 'e') {
      ++pos_;
      bool negative = false;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) negative = s_[pos_++] == '-';
      long e = 0;
      bool any = false;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        if (e < 100000) e = 10 * e + (s_[pos_] - '0');
        ++pos_;
        any = true;
      }
      if (!any) return false;
      scale += negative ? -e : e;
    }
    if (digits.empty()) return false;
    if (scale == 0 && digits.size() <= 18 && prec_ >= 64) {
      // A short integer, as every integer root's form is: exact in a word.
      acb_set_si(out, std::stol(digits));
      return true;
    }
    Q q;
    Z n, p;
    fmpz_set_str(n.v, digits.c_str(), 10);
    fmpz_ui_pow_ui(p.v, 10, static_cast<ulong>(scale < 0 ? -scale : scale));
    if (scale >= 0) {
      fmpz_mul(n.v, n.v, p.v);
      fmpz_one(p.v);
    }
    fmpq_set_fmpz_frac(q.v, n.v, p.v);
    acb_set_fmpq(out, q.v, prec_);
    return true;
  }

  static constexpr int kMaxDepth = 200;

  const std::string& s_;
  std::size_t pos_ = 0;
  slong prec_;
  int depth_ = 0;
  int deepest_ = 0;  // the most depth_ has been within the current call
};

// A text that is a number alone, "-12" or "2.006" (a rational root's form
// mostly): its sign, its digits as one word (18 at most) and how many of
// them follow the point (-1 for none). False for any other text, which the
// parser reads.
struct PlainNumber {
  bool negative = false;
  ulong digits = 0;
  int decimals = -1;
};

bool ReadPlainNumber(const std::string& s, PlainNumber& out) {
  const std::size_t size = s.size();
  out.negative = size != 0 && s[0] == '-';
  std::size_t pos = out.negative ? 1 : 0;
  int count = 0;
  for (; pos < size; ++pos) {
    const char c = s[pos];
    if (c >= '0' && c <= '9') {
      out.digits = 10 * out.digits + static_cast<ulong>(c - '0');
      if (++count > 18) return false;
      if (out.decimals >= 0) ++out.decimals;
    } else if (c == '.' && out.decimals < 0 && count > 0) {
      out.decimals = 0;
    } else {
      return false;
    }
  }
  return count != 0 && out.decimals != 0;
}

// Its value as the parser gives it, by the same steps (the number, then
// its sign; an integer's exact either way), without the descent through
// sums and products.
void ValueOf(const PlainNumber& x, slong prec, acb_t out) {
  if (x.decimals < 0) {
    const slong v = static_cast<slong>(x.digits);
    acb_set_si(out, x.negative ? -v : v);
    return;
  }
  Q q;
  Z n, p;
  fmpz_set_ui(n.v, x.digits);
  fmpz_ui_pow_ui(p.v, 10, static_cast<ulong>(x.decimals));
  fmpq_set_fmpz_frac(q.v, n.v, p.v);
  acb_set_fmpq(out, q.v, prec);
  if (x.negative) acb_neg(out, out);
}

}  // namespace

bool Evaluate(const std::string& ascii, slong prec, acb_t out) {
  // Below 64 bits the parser rounds even a short integer.
  PlainNumber x;
  if (prec >= 64 && ReadPlainNumber(ascii, x)) {
    ValueOf(x, prec, out);
    return true;
  }
  Parser parser(ascii, prec);
  return parser.Run(out);
}

bool EvaluateInteger(const std::string& ascii, slong& out) {
  PlainNumber x;
  if (!ReadPlainNumber(ascii, x) || x.decimals >= 0) return false;
  out = x.negative ? -static_cast<slong>(x.digits) : static_cast<slong>(x.digits);
  return true;
}

}  // namespace forms
}  // namespace exact
