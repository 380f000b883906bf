module.exports={jobs:()=>[]};
