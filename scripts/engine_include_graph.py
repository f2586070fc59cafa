#!/usr/bin/env python3
# Measures the engine's include graph: per part of src/atmosphere its files
# and lines and the parts its files include, the circles of includes between
# modules (a.h and a.cpp count as one module), and how many engine headers
# src/cli and src/workbench include (-v lists them).
# Usage: scripts/engine_include_graph.py [CHECKOUT] [-v]
# (doc/engine_map.md is its before/after map; tests/layers/engine_circles.cmake
# is the test that holds the engine to no circle.)
# The test that holds the layers is tests/layers/engine_layers.cmake; this
# script only reports, to see what is left to move.
import os,re,sys,collections
root=sys.argv[1] if len(sys.argv)>1 and not sys.argv[1].startswith('-') else os.path.join(os.path.dirname(os.path.abspath(__file__)),'..')
src=os.path.join(root,'src')
eng=os.path.join(src,'atmosphere')
# The parts as tests/layers/engine_parts.cmake lists them: a file's part is
# the longest listed folder it lies in (log/csv within log), "root" at the top.
# Another checkout (an older one) is measured by this checkout's list, so
# that two maps compare part by part.
_parts_file=os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','tests','layers','engine_parts.cmake')
_parts_text=open(_parts_file,encoding='utf-8').read()
_listed=re.search(r'set\(KILNWISE_ENGINE_PARTS\n(.*?)\n\)',_parts_text,re.S).group(1)
PARTS=[l.split('#')[0].strip() for l in _listed.splitlines() if l.split('#')[0].strip()]
def part(rel):  # rel to src/atmosphere
    d=os.path.dirname(rel)
    if not d: return 'root'
    best=None
    for p in PARTS:
        if (d==p or d.startswith(p+'/')) and (best is None or len(p)>len(best)): best=p
    return best or d.split('/')[0]
inc=re.compile(r'#\s*include\s*"([^"]+)"')
files={}
for dp,_,fs in os.walk(eng):
    for f in fs:
        if f.endswith(('.h','.cpp')):
            p=os.path.join(dp,f); files[os.path.relpath(p,eng)]=p
# file level graph (headers only matter for cycles) 
def resolve(fromrel,name):
    if name.startswith('atmosphere/'): return name[len('atmosphere/'):]
    cand=os.path.normpath(os.path.join(os.path.dirname(fromrel),name))
    if cand in files: return cand
    return None
edges=collections.defaultdict(set); fedges=collections.defaultdict(set)
lines=collections.Counter(); nfiles=collections.Counter()
for rel,p in files.items():
    t=open(p,encoding='utf-8',errors='replace').read()
    lines[part(rel)]+=t.count('\n'); nfiles[part(rel)]+=1
    for m in inc.finditer(t):
        r=resolve(rel,m.group(1))
        if r and r in files:
            fedges[rel].add(r)
            if part(r)!=part(rel): edges[part(rel)].add(part(r))
print('== per part: files, lines, includes parts')
for k in sorted(nfiles,key=lambda k:(PARTS.index(k) if k in PARTS else len(PARTS),k)): print(f'{k:12} {nfiles[k]:3} files {lines[k]:6} lines -> {sorted(edges[k])}')
# SCCs on file graph (merge .h/.cpp into module)
def mod(r): return r.rsplit('.',1)[0].replace('_posix','').replace('_windows','')
medges=collections.defaultdict(set)
for a,bs in fedges.items():
    for b in bs:
        if mod(a)!=mod(b): medges[mod(a)].add(mod(b))
def scc(nodes,E):
    idx={};low={};st=[];on=set();out=[];c=[0]
    sys.setrecursionlimit(10000)
    def v(n):
        idx[n]=low[n]=c[0];c[0]+=1;st.append(n);on.add(n)
        for w in E.get(n,()):
            if w not in idx: v(w);low[n]=min(low[n],low[w])
            elif w in on: low[n]=min(low[n],idx[w])
        if low[n]==idx[n]:
            comp=[]
            while True:
                w=st.pop();on.discard(w);comp.append(w)
                if w==n:break
            if len(comp)>1: out.append(sorted(comp))
    for n in nodes:
        if n not in idx: v(n)
    return out
mods=set(mod(r) for r in files)
print('== module circles (a.h/a.cpp as one module):', scc(sorted(mods),medges) or 'none')
print('== part circles:', scc(sorted(nfiles),edges) or 'none')
# fronts
for front in ('cli','workbench'):
    hs=set()
    for dp,_,fs in os.walk(os.path.join(src,front)):
        for f in fs:
            if f.endswith(('.h','.cpp')):
                for m in inc.finditer(open(os.path.join(dp,f),encoding='utf-8',errors='replace').read()):
                    if m.group(1).startswith('atmosphere/'): hs.add(m.group(1))
    print(f'== {front} includes {len(hs)} engine headers')
    if '-v' in sys.argv: print('   '+'\n   '.join(sorted(hs)))
print('engine headers total:', sum(1 for r in files if r.endswith('.h')), '(of which gas:', sum(1 for r in files if r.endswith('.h') and r.startswith('gas/')),')')
